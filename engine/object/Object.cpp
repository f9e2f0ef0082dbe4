/*
 * Gives each object an id made of a slot index and a generation, and resolves ids back to
 * pointers. Construction takes a freed slot if there is one, and destruction advances the
 * generation so that old ids stop matching.
 */
#include "engine/object/Object.h"

#include <vector>

#include "engine/object/ObjectMemory.h"

namespace engine {
namespace {

// Slot table shared by every engine in the process: ids stay unique even when
// tests create and drop many engines.
struct Slot {
    Object* object = nullptr;
    // Starts at 1 because generation 0 marks the null id.
    uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots;
    std::vector<uint32_t> free;
};

Registry& Slots() {
    static Registry registry;
    return registry;
}

}  // namespace

Object::Object() {
    Registry& r = Slots();
    uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back({});
    }
    r.slots[index].object = this;
    id_ = {index, r.slots[index].generation};
}

Object::~Object() {
    Registry& r = Slots();
    Slot& slot = r.slots[id_.index];
    slot.object = nullptr;
    // An object in slot 5 with generation 1 leaves the slot at 2, so the old id {5, 1} resolves to
    // null even after reuse. Wrapping skips 0.
    if (++slot.generation == 0) slot.generation = 1;
    r.free.push_back(id_.index);
}

void* Object::operator new(std::size_t bytes) {
    return ObjectMemory::Allocate(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* Object::operator new(std::size_t bytes, std::align_val_t alignment) {
    return ObjectMemory::Allocate(bytes, static_cast<std::size_t>(alignment));
}

// The virtual destructor makes `bytes` the size of the full derived object, matching what Allocate
// was given.
void Object::operator delete(void* block, std::size_t bytes) noexcept {
    ObjectMemory::Free(block, bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void Object::operator delete(void* block, std::size_t bytes, std::align_val_t alignment) noexcept {
    ObjectMemory::Free(block, bytes, static_cast<std::size_t>(alignment));
}

Object* Object::Resolve(ObjectId id) {
    const Registry& r = Slots();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
