#pragma once
// Counts the program's heap allocations through operator new, so a benchmark
// can report allocations per iteration. It replaces the global operator new and
// delete: include it in exactly one source file of a benchmark program.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<uint64_t> allocations{0};
inline uint64_t Allocations() { return allocations.load(std::memory_order_relaxed); }
}  // namespace benchsupport

// GCC sees malloc behind new and free behind delete once both are inlined and
// flags the pair; here they are matched by construction.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
