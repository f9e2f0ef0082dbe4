/*
 * Limits a group's alpha to 0..1 before storing it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float value) {
    alpha_ = Mathf::Clamp01(value);
}

}  // namespace engine
