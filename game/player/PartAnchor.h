#pragma once
// Keeps an item's attach point (the hat's, the wings') on the surface of the
// creature part it sits on, whichever kind's part is shown and however the
// gates and upgrades have grown it: a hat rides a Dino's tall head as well as
// a Gozilla's flat one, and wings stay on the back of the egg and then of the
// body that replaces it.
//
// Each late update it measures the shown meshes under `parts` (leaving out its
// own subtree, so what it carries never pushes it) along `direction`, in its
// parent's space, and stands just past the farthest of them. With nothing
// shown it stands at `rest` along the direction.

#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

namespace ovorun {

class PartAnchor : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> parts;
    engine::Vector3 origin{0.0f};             // in the parent's space: where the direction starts
    engine::Vector3 direction{0.0f, 1.0f, 0.0f};  // unit, in the parent's space
    float rest = 0.25f;
    float gap = 0.0f;  // beyond the surface (negative sinks the item in a little)

    void Start() override { Place(); }
    void LateUpdate() override { Place(); }
    // Moves the anchor to the surface now (for tests and builders).
    void Place();

private:
    // The farthest extent along the direction of the shown meshes under `t`; `found` when any.
    // `toSpace` takes world points to the parent's space.
    void Measure(const engine::Transform& t, const engine::Matrix4& toSpace, float& farthest, bool& found) const;
};

}  // namespace ovorun
