#pragma once
// An alpha group: fades a whole subtree (alphas multiply down nested groups),
// and decides whether its elements can be pressed (interactable) and whether
// they catch the pointer at all (blocksRaycasts: false lets a press fall
// through to whatever lies behind, down to the 3D scene).

#include "engine/object/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value);  // clamped to 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    // Ignore the groups above this one.
    bool ignoreParentGroups = false;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
