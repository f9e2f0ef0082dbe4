#pragma once
// An axis-aligned box in the object's local space: `size` metres along local x, y, z around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size) : size_(size) {}

    const Vector3& size() const { return size_; }
    // Components below 0 are logged and made positive.
    void SetSize(const Vector3& size);

private:
    Vector3 size_{1.0f};
};

}  // namespace engine
