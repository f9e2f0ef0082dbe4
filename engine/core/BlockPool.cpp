#include "engine/core/BlockPool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <mutex>
#include <new>

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 128;
constexpr std::size_t kClasses = 32;  // blocks up to 4 KB are kept; larger ones are rare and not
constexpr std::size_t kLargest = kGranule * kClasses;

struct Free {
    Free* next;
};

// Trivially destructible, so a block freed during static destruction still finds its list.
struct FreeLists {
    std::mutex lock;
    std::array<Free*, kClasses> heads{};
    std::array<int, kClasses> counts{};
};

constinit FreeLists lists;

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* AllocateBlock(std::size_t size) {
    if (size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    {
        std::lock_guard guard(lists.lock);
        if (Free* f = lists.heads[c]) {
            ASAN_UNPOISON_MEMORY_REGION(f + 1, (c + 1) * kGranule - sizeof(Free));
            lists.heads[c] = f->next;
            --lists.counts[c];
            return f;
        }
    }
    return ::operator new((c + 1) * kGranule);
}

void FreeBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == 0 || size > kLargest) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = ClassOf(size);
    std::lock_guard guard(lists.lock);
    auto* f = static_cast<Free*>(block);
    f->next = lists.heads[c];
    lists.heads[c] = f;
    ++lists.counts[c];
    // A use after the free is still caught by the address sanitizer; the link stays readable,
    // so the leak checker still finds the blocks behind it.
    ASAN_POISON_MEMORY_REGION(f + 1, (c + 1) * kGranule - sizeof(Free));
}

void ReserveBlocks(std::size_t largest, int count) {
    const std::size_t top = ClassOf(largest < kLargest ? largest : kLargest);
    for (std::size_t c = 0; c <= top; ++c) {
        int missing = 0;
        {
            std::lock_guard guard(lists.lock);
            missing = count - lists.counts[c];
        }
        for (; missing > 0; --missing) FreeBlock(::operator new((c + 1) * kGranule), (c + 1) * kGranule);
    }
}

}  // namespace engine::detail
