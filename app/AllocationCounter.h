#pragma once
// Heap allocations (every form of operator new) made by the calling thread, so
// the app's summary and the benchmarks can tell allocations per frame. The
// counting itself is app/CountAllocations.cpp, which replaces the global
// operator new and delete: it is linked into the ovorun executable and the
// benchmark programs only, never into a library, so tests keep the plain
// allocator and read a count of 0 here.
// Per thread: a frame is the main thread's work, and the store's writer thread
// must not show up in it.

#include <atomic>
#include <cstdint>

namespace ovorun::app {

namespace allocation_counter {
inline thread_local uint64_t count = 0;
inline std::atomic<bool> installed{false};
}  // namespace allocation_counter

inline uint64_t AllocationCount() {
    return allocation_counter::count;
}

// False in a program without the counting operator new: its counts mean nothing.
inline bool CountingAllocations() {
    return allocation_counter::installed.load(std::memory_order_relaxed);
}

}  // namespace ovorun::app
