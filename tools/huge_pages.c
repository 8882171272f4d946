/* Large anonymous mappings on transparent huge pages, preloaded into the
 * compilers by the build scripts (tools/compiler-launcher.sh) where the
 * kernel gives huge pages only to memory that asks for them (madvise).
 *
 * GCC keeps its trees in 2 MB chunks that it maps itself, and a large
 * compile fills a gigabyte of them: in 4 KB pages that is a page fault for
 * every 4 KB it touches and a TLB that misses all the time; in 2 MB pages
 * it is one fault for each chunk. Mappings of files (the precompiled
 * headers) and small ones are left as they are. */

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/mman.h>
#include <sys/types.h>

#define HUGE_PAGE_SIZE ((size_t)2 << 20)

typedef void* (*mmap_function)(void*, size_t, int, int, int, off_t);

static mmap_function next_mmap;

__attribute__((constructor)) static void find_next_mmap(void) { next_mmap = (mmap_function)dlsym(RTLD_NEXT, "mmap"); }

__attribute__((visibility("default"))) void* mmap(void* address, size_t length, int protection, int flags, int file,
                                                  off_t offset)
{
    if (!next_mmap) find_next_mmap();
    void* mapped = next_mmap(address, length, protection, flags, file, offset);
    if (mapped != MAP_FAILED && (flags & MAP_ANONYMOUS) && length >= HUGE_PAGE_SIZE)
        madvise(mapped, length, MADV_HUGEPAGE);
    return mapped;
}

/* The same function under its large-file name, which some callers link to. */
__attribute__((visibility("default"))) void* mmap64(void* address, size_t length, int protection, int flags, int file,
                                                    off_t offset)
{
    return mmap(address, length, protection, flags, file, offset);
}
