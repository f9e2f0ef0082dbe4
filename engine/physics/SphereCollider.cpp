/*
 * Stores the radius, turning negatives and NaN into 0, and reports a shape change only when the
 * value really differs.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (!(radius >= 0.0f)) {
        Log::Warning("SphereCollider on '{}': radius {} is below 0; using 0.", gameObject().name(), radius);
        radius = 0.0f;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

}  // namespace engine
