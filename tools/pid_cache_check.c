/* Checks tools/pid_cache.c as built into this program: its getpid() answers
 * as the kernel does, before and after the number is kept, and in a forked
 * child (which must not see its parent's). The exit status says which step
 * failed (0: none). Free of the C library, as the cache is, so that both
 * forms build anywhere; each runs where the kernel runs it. */
#include "pid_cache.c"

#if defined(__x86_64__)
enum { SYS_FORK_ = 57, SYS_WAIT4_ = 61, SYS_EXIT_GROUP_ = 231 };
__asm__(".globl _start\n_start:\n\tand $-16, %rsp\n\tcall check_main\n\tmov %eax, %edi\n\tmov $231, %eax\n\tsyscall\n");
#else
enum { SYS_FORK_ = 2, SYS_WAIT4_ = 114, SYS_EXIT_GROUP_ = 252 };
__asm__(
    ".globl _start\n_start:\n\tand $-16, %esp\n\tcall check_main\n\tmov %eax, %ebx\n\tmov $252, %eax\n\tint $0x80\n");
#endif

static int kernel_pid(void) { return (int)system_call(SYS_GETPID_, 0, 0, 0, 0, 0, 0); }

__attribute__((used)) int check_main(void)
{
    int parent = kernel_pid();
    if (getpid() != parent) return 1; /* the first call, which asks */
    if (getpid() != parent) return 2; /* a call answered from the page */
    long child = system_call(SYS_FORK_, 0, 0, 0, 0, 0, 0);
    if (child < 0) return 3;
    if (child == 0) {
        int own = kernel_pid();
        system_call(SYS_EXIT_GROUP_, own != parent && getpid() == own && getpid() == own ? 0 : 4, 0, 0, 0, 0, 0);
    }
    int status = -1;
    if (system_call(SYS_WAIT4_, child, (long)&status, 0, 0, 0, 0) != child) return 5;
    if (status != 0) return 6; /* the child saw another number than its own */
    return getpid() == parent ? 0 : 7;
}
