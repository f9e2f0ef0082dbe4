#pragma once
// Base of everything a scene holds (game objects and components). Each object
// gets a generational id on construction; the id stops resolving the moment the
// object is freed, which is what makes Ref<T> safe across frames.

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The object behind a live id, or null once it has been freed.
    static Object* Resolve(ObjectId id);
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }

    // Objects and components come from recycled blocks (ObjectMemory.h): a scene
    // reload gives back the old scene's blocks and builds the new one from them.
    static void* operator new(std::size_t bytes);
    static void* operator new(std::size_t bytes, std::align_val_t alignment);
    static void operator delete(void* block, std::size_t bytes) noexcept;
    static void operator delete(void* block, std::size_t bytes, std::align_val_t alignment) noexcept;

protected:
    Object();

private:
    ObjectId id_;
};

}  // namespace engine
