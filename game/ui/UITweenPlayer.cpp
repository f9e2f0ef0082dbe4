/*
 * Starts the active tweeners of a list in one direction and schedules one report of its own,
 * instead of listening for each tweener's finish.
 */
#include "game/ui/UITweenPlayer.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace ovorun {

void UITweenPlayer::OnEnable() {
    if (AutoPlay) PlayForward();
}

float UITweenPlayer::MaxDuration() const {
    float longest = 0.0f;
    // Tweeners lasting 0.3 s and 0.5 s give 0.5, since they run side by side.
    for (const engine::Ref<UITweener>& tweener : ListTween)
        if (tweener) longest = std::max(longest, tweener->MaxDuration());
    return longest;
}

void UITweenPlayer::PlayForward() {
    // An empty list reports within the call, so listeners have to be attached before playing.
    if (ListTween.empty()) {
        ForwardFinish();
        return;
    }
    for (const engine::Ref<UITweener>& tweener : ListTween) {
        if (!tweener || !tweener->gameObject().activeInHierarchy()) continue;
        // Puts steps that still wait out a delay at their start value right away.
        tweener->Reset();
        tweener->PlayAnim(true);
    }
    // Delayed calls end with their component, so `this` is never stale here.
    Invoke("ForwardFinish", MaxDuration(), [this] { ForwardFinish(); });
}

void UITweenPlayer::PlayReserve() {
    if (ListTween.empty()) {
        ReserveFinish();
        return;
    }
    for (const engine::Ref<UITweener>& tweener : ListTween) {
        if (!tweener || !tweener->gameObject().activeInHierarchy()) continue;
        // A reverse play begins at ValueTo, so the tweener is first put there.
        tweener->Complete();
        tweener->PlayAnim(false);
    }
    Invoke("ReserveFinish", MaxDuration(), [this] { ReserveFinish(); });
}

}  // namespace ovorun
