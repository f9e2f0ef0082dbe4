#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Bands start a unit from the camera; nearer draws share the first.
int BandOf(float depth) {
    if (!(depth > 1.0f)) return 0;
    return 1 + static_cast<int>(std::log2(depth) * 4.0f);
}

}  // namespace

Frustum Frustum::FromViewProjection(const Matrix4& m) {
    // Rows of the matrix (GLM is column-major): a point is inside when w ± x, w ± y, w ± z >= 0.
    const auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
    return {{w + x, w - x, w + y, w - y, w + z, w - z}};
}

bool Frustum::Overlaps(const Bounds& b) const {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        // The box's corner farthest along the plane's normal.
        const float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

Bounds TransformBounds(const Bounds& local, const Matrix4& m) {
    const Vector3 centre(m * Vector4(local.center, 1.0f));
    const glm::mat3 linear(m);
    Vector3 extents(0.0f);
    for (int axis = 0; axis < 3; ++axis) extents += glm::abs(linear[axis]) * local.extents[axis];
    return {centre, extents};
}

DrawDepth DepthOf(const Matrix4& view, const Bounds& b) {
    const Vector3 forward(view[0][2], view[1][2], view[2][2]);
    return {glm::dot(forward, b.center) + view[3][2], glm::dot(glm::abs(forward), b.extents)};
}

void SortOpaque(std::span<DrawItem> items) {
    for (DrawItem& item : items) item.band = BandOf(item.depth);
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.program != b.program) return a.program < b.program;
        if (a.material != b.material) return a.material < b.material;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.index < b.index;
    });
}

void SortTransparent(std::span<DrawItem> items) {
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
}

}  // namespace engine
