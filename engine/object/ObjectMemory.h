#pragma once
// Where game objects and components live. A scene reload frees the old
// scene's hundreds of objects and builds as many again in one frame; their
// blocks go back to free lists sorted by size and the new scene takes them
// again, instead of a malloc and a free for each (Box2D's block allocator and
// Godot's paged allocators do the same for their objects). Main thread only,
// like the object registry. Under AddressSanitizer every block comes straight
// from the heap, so that a use after free is still reported.

#include <cstddef>
#include <vector>

namespace engine {
namespace ObjectMemory {

void* Allocate(std::size_t bytes, std::size_t alignment);
// `bytes` and `alignment` as they were given to Allocate.
void Free(void* block, std::size_t bytes, std::size_t alignment) noexcept;
// False under AddressSanitizer, where blocks come from the heap.
bool Recycles();

}  // namespace ObjectMemory

// For the lists every object keeps (its components, a transform's children),
// so that they are recycled with the objects.
template <typename T>
struct ObjectAllocator {
    using value_type = T;
    ObjectAllocator() = default;
    template <typename U>
    ObjectAllocator(const ObjectAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(ObjectMemory::Allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ObjectMemory::Free(p, n * sizeof(T), alignof(T)); }
    template <typename U>
    bool operator==(const ObjectAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using ObjectVector = std::vector<T, ObjectAllocator<T>>;

}  // namespace engine
