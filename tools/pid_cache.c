/* A getpid() that asks the kernel once per process, preloaded into the test
 * programs under Wine (tools/wine-env.sh). The GL dispatch library checks
 * for a fork at every GLX call by asking for the process number, and Wine
 * asks for every attribute of every pixel format of the display each time a
 * program brings Direct3D or DirectDraw up: a hundred thousand system calls
 * in a test that draws, a tenth of its processor time on a virtual machine.
 *
 * The number is kept on a page of its own that the kernel gives a forked
 * child zeroed (MADV_WIPEONFORK): the child asks anew. Threads share the
 * number, as they share the process. A child that shares the memory
 * (vfork) runs only the C library before its exec, whose own calls do not
 * come here. Where the page cannot be had, every call asks the kernel.
 *
 * Free of the C library (the 32-bit one is built where only a 64-bit C
 * library is installed): the system calls are made directly. */

#define MADV_WIPEONFORK_ 18
#define PROT_RW_ 3                  /* PROT_READ | PROT_WRITE */
#define MAP_PRIVATE_ANONYMOUS_ 0x22 /* MAP_PRIVATE | MAP_ANONYMOUS */

#if defined(__x86_64__)
enum { SYS_GETPID_ = 39, SYS_MMAP_ = 9, SYS_MUNMAP_ = 11, SYS_MADVISE_ = 28 };

static long system_call(long number, long a, long b, long c, long d, long e, long f)
{
    long result;
    register long r10 __asm__("r10") = d;
    register long r8 __asm__("r8") = e;
    register long r9 __asm__("r9") = f;
    __asm__ volatile("syscall"
                     : "=a"(result)
                     : "a"(number), "D"(a), "S"(b), "d"(c), "r"(r10), "r"(r8), "r"(r9)
                     : "rcx", "r11", "memory");
    return result;
}
#elif defined(__i386__)
/* mmap2 takes its offset in pages; six arguments need ebp, which the
 * compiler may keep for the frame: the sixth (the offset, always 0 here) is
 * left out and ebp set to zero around the call. */
enum { SYS_GETPID_ = 20, SYS_MMAP_ = 192, SYS_MUNMAP_ = 91, SYS_MADVISE_ = 219 };

static long system_call(long number, long a, long b, long c, long d, long e, long f)
{
    long result;
    (void)f;
    __asm__ volatile(
        "push %%ebp\n\t"
        "xor %%ebp, %%ebp\n\t"
        "int $0x80\n\t"
        "pop %%ebp"
        : "=a"(result)
        : "a"(number), "b"(a), "c"(b), "d"(c), "S"(d), "D"(e)
        : "memory");
    return result;
}
#else
#error "pid_cache.c: x86-64 and i386 only"
#endif

static int* cache; /* the page, once made; 0 before */

static int* made_page(void)
{
    long page = system_call(SYS_MMAP_, 0, 4096, PROT_RW_, MAP_PRIVATE_ANONYMOUS_, -1, 0);
    if (page < 0 && page > -4096) return 0;
    if (system_call(SYS_MADVISE_, page, 4096, MADV_WIPEONFORK_, 0, 0, 0) != 0) {
        system_call(SYS_MUNMAP_, page, 4096, 0, 0, 0, 0);
        return 0;
    }
    return (int*)page;
}

__attribute__((visibility("default"))) int getpid(void)
{
    int* page = __atomic_load_n(&cache, __ATOMIC_ACQUIRE);
    if (page != 0) {
        int pid = __atomic_load_n(page, __ATOMIC_RELAXED);
        if (pid != 0) return pid;
    }
    int pid = (int)system_call(SYS_GETPID_, 0, 0, 0, 0, 0, 0);
    if (page == 0) {
        int* made = made_page();
        if (made == 0) return pid;
        int* none = 0;
        if (__atomic_compare_exchange_n(&cache, &none, made, 0, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
            page = made;
        } else { /* another thread made one first */
            system_call(SYS_MUNMAP_, (long)made, 4096, 0, 0, 0, 0);
            page = none;
        }
    }
    __atomic_store_n(page, pid, __ATOMIC_RELAXED);
    return pid;
}
