/*
 * Brings radius, height and axis into range before storing them, and reports a shape change only
 * if the stored value differs.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    // Written as a negated test so that NaN, which fails every comparison, is caught too and
    // becomes 0.
    if (!(radius >= 0.0f)) {
        Log::Warning("CapsuleCollider on '{}': radius {} is below 0; using 0.", gameObject().name(), radius);
        radius = 0.0f;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0.0f)) {
        Log::Warning("CapsuleCollider on '{}': height {} is below 0; using 0.", gameObject().name(), height);
        height = 0.0f;
    }
    if (height == height_) return;
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1 (y).",
                     gameObject().name(), axis);
        axis = 1;
    }
    // Tests the corrected axis: 5 has become 1 by now, so a capsule already along y is left alone.
    if (axis == direction_) return;
    direction_ = axis;
    ShapeChanged();
}

}  // namespace engine
