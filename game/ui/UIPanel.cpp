// A panel's life is four states: hidden (inactive), visible (in-animation
// running or done), closing (out-animation running), hidden again. Every
// animation is a tween on Root's transform or on RootGraphic, so the appear
// sequence can stop a running out-animation simply by killing the tweens of
// those two targets: the pending OnAnimOutComplete then never hides a panel
// that was shown again. Completion callbacks hold a weak handle to the panel,
// so a freed panel is never called.

#include "game/ui/UIPanel.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/CanvasGroupTweens.h"
#include "game/ui/GUIManager.h"

namespace ovorun {
namespace {

constexpr float kFadeShare = 0.75f;      // the fade of a slide or scale takes this share of its time
constexpr float kScaledSize = 0.94f;     // where a scale-in starts and a scale-out ends
constexpr float kSlideOutShare = 0.25f;  // a slide-out travels this share of the screen

}  // namespace

engine::Transform& UIPanel::RootTransform() const {
    return Root ? Root->transform() : transform();
}

engine::Vector2 UIPanel::ScreenSize() const {
    const engine::Canvas* canvas = Root ? Root.get() : GetComponentInParent<engine::Canvas>();
    if (canvas) {
        const engine::Vector2 size = canvas->canvasSize();
        if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0.0f && size.y > 0.0f) return size;
    }
    // No display yet (or no canvas): the layout's reference is the screen.
    return engine::Canvas::kReferenceResolution;
}

engine::Tween UIPanel::Timed(engine::Tween tween, float delay) const {
    return tween.SetDelay(delay).SetUpdate(unscaleTime);
}

void UIPanel::FadeRoot(float from, float to, float duration, float delay) {
    if (!RootGraphic) return;
    RootGraphic->SetAlpha(from);
    Timed(DOFade(*RootGraphic, to, duration), delay);
}

void UIPanel::NotifyVisibility(bool visible) {
    if (shown_ == visible) return;
    shown_ = visible;
    if (GUIManager* gui = Gui.get()) gui->OnPanelVisibility.Invoke(GetID(), visible);
}

void UIPanel::OnAppear(float dismissTimer) {
    if (RootGraphic) {
        RootGraphic->SetAlpha(1.0f);
        engine::Tweens::Kill(*RootGraphic);
    }
    engine::Transform& root = RootTransform();
    root.SetLocalScale(engine::Vector3(1.0f));
    engine::Tweens::Kill(root);
    closing_ = false;
    // Shown again while open or closing: the trace still sees one appearance.
    shown_ = false;
    NotifyVisibility(true);

    AnimIn();
    if (dismissTimer > 0.0f) ScheduleClose(dismissTimer);
    RegisterEvent();
    AudioAssistant::Shot(typeOpenSound);
}

void UIPanel::AnimIn() {
    if (animIn == ANIM_IN::NONE) return;
    const float t = animInTime;
    const float d = delayAnimIn;
    engine::Transform& root = RootTransform();
    const engine::Vector2 screen = ScreenSize();
    auto done = [self = engine::Ref<UIPanel>(this)] {
        if (self) self->OnAnimInComplete();
    };

    switch (animIn) {
        case ANIM_IN::FROM_TOP:
        case ANIM_IN::FROM_BOT: {
            const float sign = animIn == ANIM_IN::FROM_TOP ? 1.0f : -1.0f;
            root.SetLocalPosition({0.0f, sign * screen.y, 0.0f});
            FadeRoot(0.0f, 1.0f, kFadeShare * t, d);
            Timed(engine::DOLocalMoveY(root, 0.0f, t), d).OnComplete(done);
            break;
        }
        case ANIM_IN::FROM_LEFT:
        case ANIM_IN::FROM_RIGHT: {
            const float sign = animIn == ANIM_IN::FROM_RIGHT ? 1.0f : -1.0f;
            root.SetLocalPosition({sign * screen.x, 0.0f, 0.0f});
            FadeRoot(0.0f, 1.0f, kFadeShare * t, d);
            Timed(engine::DOLocalMoveX(root, 0.0f, t), d).OnComplete(done);
            break;
        }
        case ANIM_IN::FADE_ALPHA:
            if (!RootGraphic) {
                engine::Log::Error(
                    "[UIPanel] {}: animIn FADE_ALPHA needs RootGraphic; the panel shows without a fade.",
                    ToString(GetID()));
                break;
            }
            RootGraphic->SetAlpha(0.0f);
            Timed(DOFade(*RootGraphic, 1.0f, t), d).OnComplete(done);
            break;
        case ANIM_IN::FROM_SCALE:
            root.SetLocalScale(engine::Vector3(kScaledSize));
            FadeRoot(0.0f, 1.0f, kFadeShare * t, d);
            Timed(engine::DOLocalScale(root, 1.0f, t), d).OnComplete(done);
            break;
        case ANIM_IN::NONE:
            break;
    }
}

void UIPanel::AnimOut() {
    if (animOut == ANIM_OUT::NONE) return;
    const float t = animOutTime;
    engine::Transform& root = RootTransform();
    const engine::Vector2 screen = ScreenSize();
    auto done = [self = engine::Ref<UIPanel>(this)] {
        if (self) self->OnAnimOutComplete();
    };
    closing_ = true;

    switch (animOut) {
        case ANIM_OUT::TO_TOP:
        case ANIM_OUT::TO_BOT: {
            const float sign = animOut == ANIM_OUT::TO_TOP ? 1.0f : -1.0f;
            FadeRoot(1.0f, 0.0f, kFadeShare * t, 0.0f);
            Timed(engine::DOLocalMoveY(root, sign * kSlideOutShare * screen.y, t), 0.0f).OnComplete(done);
            break;
        }
        case ANIM_OUT::TO_LEFT:
        case ANIM_OUT::TO_RIGHT: {
            const float sign = animOut == ANIM_OUT::TO_RIGHT ? 1.0f : -1.0f;
            FadeRoot(1.0f, 0.0f, kFadeShare * t, 0.0f);
            Timed(engine::DOLocalMoveX(root, sign * kSlideOutShare * screen.x, t), 0.0f).OnComplete(done);
            break;
        }
        case ANIM_OUT::FADE_ALPHA:
            if (!RootGraphic) {
                // Without a group the fade would never end and the panel would stay up: hide it now.
                engine::Log::Error(
                    "[UIPanel] {}: animOut FADE_ALPHA needs RootGraphic; the panel hides at once.",
                    ToString(GetID()));
                OnAnimOutComplete();
                break;
            }
            RootGraphic->SetAlpha(1.0f);
            Timed(DOFade(*RootGraphic, 0.0f, t), 0.0f).OnComplete(done);
            break;
        case ANIM_OUT::TO_SCALE:
            FadeRoot(1.0f, 0.0f, kFadeShare * t, 0.0f);
            root.SetLocalScale(engine::Vector3(1.0f));
            Timed(engine::DOLocalScale(root, kScaledSize, t), 0.0f).OnComplete(done);
            break;
        case ANIM_OUT::NONE:
            break;
    }
}

void UIPanel::OnAnimInComplete() {
    animInCompletedEvent.Invoke();
}

void UIPanel::OnDisappear() {
    UnregisterEvent();
}

void UIPanel::GoBack() {
    if (GUIManager* gui = Gui.get()) gui->GoBackLastScreen();
}

void UIPanel::Close(bool dismiss) {
    OnDisappear();
    CloseImmediately();
    GUIManager* gui = Gui.get();
    if (!gui) return;
    if (dismiss) gui->Dismiss(*this);
    gui->CheckPopupQueue();
}

void UIPanel::CloseImmediately() {
    NotifyVisibility(false);
    if (animOut != ANIM_OUT::NONE) {
        AnimOut();
        return;
    }
    CancelInvoke();
    Hide();
}

void UIPanel::ScheduleClose(float timer) {
    CancelInvoke("Close");
    // Delayed calls end with their component, so `this` is never stale here.
    Invoke("Close", timer, [this] { Close(); });
}

void UIPanel::OnAnimOutComplete() {
    animOutCompletedEvent.Invoke();
    CancelInvoke();
    Hide();
}

void UIPanel::Hide() {
    closing_ = false;
    NotifyVisibility(false);
    gameObject().SetActive(false);
}

}  // namespace ovorun
