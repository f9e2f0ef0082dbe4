/*
 * Moves one interface element between its resting place and a point offset from it, using a single
 * tween that is replaced at each change of direction. The resting place is read once in Awake,
 * before the first slide. Game states and the egg view event choose the direction, and a delayed
 * call switches the object off after a slide out.
 */
#include "game/screens/FeatureItem.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameState.h"
#include "game/flow/GameController.h"

namespace ovorun {

void FeatureItem::Awake() {
    // Must be read before the first slide: later the element may stand anywhere on its way, and
    // both targets are derived from this point.
    inPosition_ = engine::RectTransform::Of(gameObject()).anchoredPosition;
    RegisterListener(this, GameEvent::TransitionState, engine::Bind<&FeatureItem::OnStateChanged>(this));
    RegisterListener(this, GameEvent::GotoViewEgg, engine::Bind<&FeatureItem::GotoViewEggHandler>(this));
}

void FeatureItem::Start() {
    AnimIn();
}

void FeatureItem::OnDestroy() {
    // The tween's getter and setter hold a plain reference to this element's rect, so it must not
    // outlive the element.
    slide_.Kill();
    RemoveListener(this, GameEvent::TransitionState, engine::Bind<&FeatureItem::OnStateChanged>(this));
    RemoveListener(this, GameEvent::GotoViewEgg, engine::Bind<&FeatureItem::GotoViewEggHandler>(this));
}

void FeatureItem::AnimIn() {
    // A hide still pending from an earlier slide out would otherwise switch the element off while
    // it is showing.
    CancelInvoke("HideFeature");
    gameObject().SetActive(true);
    Slide(true);
}

void FeatureItem::AnimOut() {
    gameObject().SetActive(true);
    Slide(false);
    // Dropping the earlier call first gives a repeated slide out its full second before the hide,
    // which leaves room for the 0.35 s slide.
    CancelInvoke("HideFeature");
    Invoke("HideFeature", kHideAfterSeconds, [this] {
        if (!in_) gameObject().SetActive(false);
    });
}

void FeatureItem::Slide(bool in) {
    in_ = in;
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    // With a resting y of -100 and the default offset of 420, the way out ends at y 320.
    const engine::Vector2 target = in ? inPosition_ : inPosition_ + outOffset;
    // Two live tweens would both write the position. The new one starts from wherever the element
    // is now, so a reversal midway does not jump.
    slide_.Kill();
    slide_ = engine::Tweens::To<engine::Vector2>([&rect] { return rect.anchoredPosition; },
                                                 [&rect](engine::Vector2 p) { rect.anchoredPosition = p; },
                                                 target, kSlideSeconds)
                 .SetTarget(rect)
                 .SetEase(in ? engine::Ease::OutBack : engine::Ease::InOutQuad);
}

void FeatureItem::OnStateChanged(const EventParam&) {
    if (GameController::CurrentState == GameState::PrePlay)
        AnimIn();
    else if (GameController::CurrentState == GameState::Play)
        AnimOut();
}

void FeatureItem::GotoViewEggHandler(const EventParam&) {
    if (isOut)
        AnimIn();
    else
        AnimOut();
    // Flipped after the slide is chosen: the first event finds false and slides out, the second
    // finds true and slides in.
    isOut = !isOut;
}

}  // namespace ovorun
