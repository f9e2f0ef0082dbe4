#include "game/ui/CanvasGroupTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace ovorun {

engine::Tween DOFade(engine::CanvasGroup& group, float endAlpha, float duration) {
    // The target makes the by-reference capture safe: the tween dies with the group.
    engine::CanvasGroup* g = &group;
    return engine::Tweens::To<float>([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha,
                                     duration)
        .SetTarget(group);
}

}  // namespace ovorun
