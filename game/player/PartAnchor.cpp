/*
 * Measures meshes by the corners of their bounding boxes, not by their vertices, so the anchor can
 * stand a little off a rounded surface. Place passes one running maximum by reference through
 * Measure, which walks down from each part and raises it. Nothing is kept between calls, so a part
 * swapped or scaled counts at the next Place.
 */
#include "game/player/PartAnchor.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace ovorun {

void PartAnchor::Place() {
    engine::Transform* space = transform().parent();
    if (!space) return;
    float farthest = 0.0f;
    bool found = false;
    // Inverted once for every corner of every part, not once per corner.
    const engine::Matrix4 toSpace = space->worldToLocalMatrix();
    for (const engine::Ref<engine::Transform>& part : parts)
        if (const engine::Transform* t = part.get()) Measure(*t, toSpace, farthest, found);
    const float along = found ? farthest + gap : rest;
    transform().SetLocalPosition(origin + direction * along);
}

void PartAnchor::Measure(const engine::Transform& t, const engine::Matrix4& toSpace, float& farthest,
                         bool& found) const {
    // Returning here drops the whole subtree, not just this node.
    if (&t == &transform() || !t.gameObject().activeInHierarchy()) return;
    const engine::MeshFilter* filter = t.gameObject().GetComponent<engine::MeshFilter>();
    const engine::MeshRenderer* renderer = t.gameObject().GetComponent<engine::MeshRenderer>();
    if (filter && renderer && renderer->enabled() && filter->sharedMesh()) {
        const engine::Bounds& box = filter->sharedMesh()->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            // Bits 0, 1 and 2 choose the side on x, y and z: corner 5 gives (1, -1, 1).
            const engine::Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                       (corner & 4) ? 1.0f : -1.0f);
            const engine::Vector3 local(toSpace * engine::Vector4(t.TransformPoint(box.center + box.extents * sign), 1.0f));
            const float reach = engine::Vec3::Dot(local - origin, direction);
            // The first corner replaces the starting 0, so meshes wholly behind origin keep their
            // negative reach.
            farthest = found ? std::max(farthest, reach) : reach;
            found = true;
        }
    }
    for (const engine::Transform* child : t.children()) Measure(*child, toSpace, farthest, found);
}

}  // namespace ovorun
