#include "engine/object/ObjectMemory.h"

#include <memory_resource>
#include <new>

namespace engine::ObjectMemory {
namespace {

#if defined(__SANITIZE_ADDRESS__)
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

std::pmr::unsynchronized_pool_resource& Pool() {
    // Never destroyed: objects freed while statics are torn down still give their blocks back.
    static auto* pool = new std::pmr::unsynchronized_pool_resource(
        std::pmr::pool_options{.max_blocks_per_chunk = 0, .largest_required_pool_block = kLargestPooled});
    return *pool;
}

}  // namespace

bool Recycles() {
    return kRecycle;
}

void* Allocate(std::size_t bytes, std::size_t alignment) {
    if constexpr (!kRecycle) return ::operator new(bytes, std::align_val_t{alignment});
    return Pool().allocate(bytes, alignment);
}

void Free(void* block, std::size_t bytes, std::size_t alignment) noexcept {
    if (!block) return;
    if constexpr (!kRecycle) {
        ::operator delete(block, bytes, std::align_val_t{alignment});
        return;
    }
    Pool().deallocate(block, bytes, alignment);
}

}  // namespace engine::ObjectMemory
