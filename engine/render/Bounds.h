#pragma once
// An axis-aligned box given by its centre and half-size (extents), as meshes
// report their extent and renderers cull by it. Units are those of the space
// the box was measured in.

#include <algorithm>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }

    bool Contains(const Vector3& p) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Grows the box to take in `p`.
    void Encapsulate(const Vector3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
};

}  // namespace engine
