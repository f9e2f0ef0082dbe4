#include "engine/object/ObjectMemory.h"

#include <new>
#if __has_include(<memory_resource>)
#include <memory_resource>
#define OVORUN_OBJECT_POOL 1
#endif

namespace engine::ObjectMemory {
namespace {

#if !defined(OVORUN_OBJECT_POOL)
// The web build's standard library has no pool resource: blocks come from the heap.
constexpr bool kRecycle = false;
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

// The largest component with a block of its own size; anything bigger goes to the heap directly.
constexpr std::size_t kLargestPooled = 4096;

#if defined(OVORUN_OBJECT_POOL)
std::pmr::unsynchronized_pool_resource& Pool() {
    // Never destroyed: objects freed while statics are torn down still give their blocks back.
    static auto* pool = new std::pmr::unsynchronized_pool_resource(
        std::pmr::pool_options{.max_blocks_per_chunk = 0, .largest_required_pool_block = kLargestPooled});
    return *pool;
}
#endif

}  // namespace

bool Recycles() {
    return kRecycle;
}

void* Allocate(std::size_t bytes, std::size_t alignment) {
#if defined(OVORUN_OBJECT_POOL)
    if constexpr (kRecycle) return Pool().allocate(bytes, alignment);
#endif
    return ::operator new(bytes, std::align_val_t{alignment});
}

void Free(void* block, std::size_t bytes, std::size_t alignment) noexcept {
    if (!block) return;
#if defined(OVORUN_OBJECT_POOL)
    if constexpr (kRecycle) {
        Pool().deallocate(block, bytes, alignment);
        return;
    }
#endif
    ::operator delete(block, bytes, std::align_val_t{alignment});
}

}  // namespace engine::ObjectMemory
