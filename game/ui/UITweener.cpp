/*
 * Each listed step becomes a coroutine that waits, writes its start value and launches one tween
 * on Root, while a single delayed call ends the whole play. AnimIn and AnimOut pose the element
 * with Reset or Complete before PlayAnim, so steps with a delay already show their start value
 * while they wait. Put is the one place that writes a step's value directly, and it does nothing
 * once Root is gone.
 */
#include "game/ui/UITweener.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/CanvasGroupTweens.h"

namespace ovorun {

engine::Vector3 UITweener::Direction(ANIM anim) {
    switch (anim) {
        case ANIM::MOVE_LEFT:
            return {-1.0f, 0.0f, 0.0f};
        case ANIM::MOVE_RIGHT:
            return {1.0f, 0.0f, 0.0f};
        case ANIM::MOVE_UP:
            return {0.0f, 1.0f, 0.0f};
        case ANIM::MOVE_DOWN:
            return {0.0f, -1.0f, 0.0f};
        default:
            return {0.0f, 0.0f, 0.0f};
    }
}

void UITweener::OnEnable() {
    if (!AutoPlay) return;
    Reset();
    PlayAnim(true);
}

void UITweener::AnimIn() {
    Reset();
    PlayAnim(true);
}

void UITweener::AnimOut() {
    Complete();
    PlayAnim(false);
}

// Fades are the only tweens whose target is the group itself (moves and
// scales target its transform), so killing by the group stops exactly them.
void UITweener::StopFade() {
    if (Root) engine::Tweens::Kill(*Root);
}

void UITweener::Put(const AnimUISetup& step, float value) {
    engine::CanvasGroup* group = Root.get();
    if (!group) return;
    switch (step.Anim) {
        case ANIM::MOVE_LEFT:
        case ANIM::MOVE_RIGHT:
        case ANIM::MOVE_UP:
        case ANIM::MOVE_DOWN:
            // Measured from originPos and not from the current position, so repeated calls do not
            // add up: MOVE_LEFT by 100 from x = 20 always gives x = -80. Of several move steps
            // written in one pass, the last in the list wins.
            group->transform().SetLocalPosition(originPos + Direction(step.Anim) * value);
            break;
        case ANIM::SCALE:
            group->transform().SetLocalScale(engine::Vector3(value));
            break;
        case ANIM::FADE:
            group->SetAlpha(value);
            break;
        case ANIM::NONE:
            break;
    }
}

void UITweener::Reset() {
    // A fade still running would overwrite the alpha written below.
    StopFade();
    for (const AnimUISetup& step : Anims) Put(step, step.ValueFrom);
}

void UITweener::Complete() {
    StopFade();
    for (const AnimUISetup& step : Anims) Put(step, step.ValueTo);
}

void UITweener::ForwardFinish() {
    // Listeners hear of the finish before the snap, so a value they give Root that a step also
    // drives is overwritten.
    OnForwardFinish.Dispatch();
    Complete();
}

void UITweener::ReserveFinish() {
    OnReserveFinish.Dispatch();
    Reset();
}

float UITweener::MaxDuration() const {
    float longest = 0.0f;
    // Steps of 0.2 + 0.3 s and 0 + 0.4 s give 0.5, not 0.9, because they overlap.
    for (const AnimUISetup& step : Anims)
        if (step.Anim != ANIM::NONE) longest = std::max(longest, step.Delay + step.Duration);
    return longest;
}

void UITweener::PlayAnim(bool forward) {
    StopFade();
    // Without steps the finish is raised inside this call. A list holding only NONE steps goes on
    // to a delayed call of 0 seconds instead.
    if (Anims.empty()) {
        if (forward)
            ForwardFinish();
        else
            ReserveFinish();
        return;
    }
    for (const AnimUISetup& step : Anims)
        if (step.Anim != ANIM::NONE) StartCoroutine(RunStep(step, forward));

    // Otherwise the finish of an earlier forward play could fire during a reverse one and snap the
    // element to ValueTo.
    CancelInvoke();
    // Delayed calls end with their component, so `this` is never stale here.
    if (forward)
        Invoke("ForwardFinish", MaxDuration(), [this] { ForwardFinish(); });
    else
        Invoke("ReserveFinish", MaxDuration(), [this] { ReserveFinish(); });
}

// The step is a copy: the list may change while the step waits.
engine::Routine UITweener::RunStep(AnimUISetup step, bool forward) {
    if (step.Delay > 0.0f) co_await engine::Wait(step.Delay);
    // Looked up after the wait, since Root may have gone in the meantime.
    engine::CanvasGroup* group = Root.get();
    if (!group) co_return;

    const float from = forward ? step.ValueFrom : step.ValueTo;
    const float to = forward ? step.ValueTo : step.ValueFrom;
    // Written again at the end of the delay, because PlayAnim can be called without a pose set
    // first and another step may have changed the value since.
    Put(step, from);
    engine::Transform& target = group->transform();
    engine::Tween tween;
    switch (step.Anim) {
        case ANIM::MOVE_LEFT:
        case ANIM::MOVE_RIGHT:
        case ANIM::MOVE_UP:
        case ANIM::MOVE_DOWN:
            tween = engine::DOLocalMove(target, originPos + Direction(step.Anim) * to, step.Duration);
            break;
        case ANIM::SCALE:
            tween = engine::DOLocalScale(target, to, step.Duration);
            break;
        case ANIM::FADE:
            tween = DOFade(*group, to, step.Duration);
            break;
        case ANIM::NONE:
            // PlayAnim already leaves NONE steps out; returning here also keeps an empty tween
            // from reaching OnComplete.
            co_return;
    }
    // The tween targets Root, which may outlive this component.
    tween.OnComplete([self = engine::Ref<UITweener>(this)] {
        if (self) self->OnStepTweenEnd();
    });
}

void UITweener::OnStepTweenEnd() {
    // Reached from each step's tween in either direction, so with steps ending at 0.2 s and 0.5 s
    // the element is hidden at 0.2 s.
    if (HideInFinish) gameObject().SetActive(false);
}

}  // namespace ovorun
