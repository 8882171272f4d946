#pragma once
// The allocations this thread has made through operator new since the
// program started: a stretch of drawing that must take no memory is held to
// it by the count before and after. The graphics tests' program replaces the
// global operator new and delete to count (allocation_count.cpp); nothing
// else changes.
#include <cstddef>

size_t ThreadAllocations();
