#pragma once
// Tween shortcuts for an alpha group. Each targets the group, so it ends with
// its object and is found by Tweens::Kill / IsTweening(group); a panel's or a
// tweener's "stop the running fade" is a kill by that target.

#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace ovorun {

engine::Tween DOFade(engine::CanvasGroup& group, float endAlpha, float duration);

}  // namespace ovorun
