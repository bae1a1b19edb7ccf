#pragma once
// Replaces the global operator new of the one test binary that includes this (include it from exactly
// one file) so a test can count heap allocations over steady frames or physics steps.
#include <cstdlib>
#include <new>

namespace CountingAllocator {
inline long g_Allocations = 0; // operator new calls while counting
inline bool g_Counting = false;
} // namespace CountingAllocator

void* operator new(std::size_t size) {
    if (CountingAllocator::g_Counting) ++CountingAllocator::g_Allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The standard library's temporary buffers ask with nothrow; they are freed through the delete below,
// so AddressSanitizer sees matching pairs.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (CountingAllocator::g_Counting) ++CountingAllocator::g_Allocations;
    return std::malloc(size ? size : 1);
}
// GCC cannot tell that these free what the replacements above took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
