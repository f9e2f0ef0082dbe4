/*
 * Stores a box's size as non-negative lengths and asks for a new shape only when the stored value
 * changes.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    Vector3 value = size;
    if (size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Warning(
            "BoxCollider on '{}': size ({}, {}, {}) has a negative component; using its absolute value.",
            gameObject().name(), size.x, size.y, size.z);
        value = glm::abs(size);
    }
    // Compares the corrected size, so (-1, 1, 1) on a unit box logs a warning but rebuilds
    // nothing.
    if (value == size_) return;
    size_ = value;
    ShapeChanged();
}

}  // namespace engine
