#pragma once
// Weak handle to a scene object or component. Tests false, and yields null,
// once its target has been freed; never dangles. Cheap to copy.

#include <type_traits>

#include "engine/object/Object.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->id() : ObjectId{}) {}
    Ref(T& target) : id_(static_cast<const Object&>(target).id()) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }

private:
    ObjectId id_;
};

}  // namespace engine
