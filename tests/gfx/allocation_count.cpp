#include "tests/gfx/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

// Of this thread alone: the window and Wine's own threads allocate as they like.
thread_local size_t nAllocations = 0;

}  // namespace

size_t ThreadAllocations() { return nAllocations; }

// The replaceable forms that every other form of new and delete in the
// library calls on (the array and the nothrow ones among them).
void* operator new(std::size_t size)
{
    ++nAllocations;
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }
