#pragma once
// Allocations per iteration for a benchmark: every benchmark program links the
// app's counting operator new (app/CountAllocations.cpp); this reads its count
// for the benchmark's thread.

#include <cstdint>

#include "app/AllocationCounter.h"

namespace benchsupport {
inline uint64_t Allocations() {
    return ovorun::app::AllocationCount();
}
}  // namespace benchsupport
