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
    for (const engine::Ref<engine::Transform>& part : parts)
        if (const engine::Transform* t = part.get()) Measure(*t, *space, farthest, found);
    const float along = found ? farthest + gap : rest;
    transform().SetLocalPosition(origin + direction * along);
}

void PartAnchor::Measure(const engine::Transform& t, const engine::Transform& space, float& farthest,
                         bool& found) const {
    if (&t == &transform() || !t.gameObject().activeInHierarchy()) return;
    const engine::MeshFilter* filter = t.gameObject().GetComponent<engine::MeshFilter>();
    const engine::MeshRenderer* renderer = t.gameObject().GetComponent<engine::MeshRenderer>();
    if (filter && renderer && renderer->enabled() && filter->sharedMesh()) {
        const engine::Bounds& box = filter->sharedMesh()->bounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                       (corner & 4) ? 1.0f : -1.0f);
            const engine::Vector3 local = space.InverseTransformPoint(t.TransformPoint(box.center + box.extents * sign));
            const float reach = engine::Vec3::Dot(local - origin, direction);
            farthest = found ? std::max(farthest, reach) : reach;
            found = true;
        }
    }
    for (const engine::Transform* child : t.children()) Measure(*child, space, farthest, found);
}

}  // namespace ovorun
