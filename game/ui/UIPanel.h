#pragma once
// The base of every screen and popup: a UI element tree under a root canvas
// that the panel manager creates once from a template, places on its layer and
// keeps for the whole run. A panel animates in when shown (OnAppear) and out
// before it is hidden (Close / CloseImmediately / OnAnimOutComplete).
//
// Concrete panels follow one pattern: a static Instance (the live panel, set
// by Show, cleared by OnDisappear), a static Show(...) that asks
// GUIManager::NewPanel for the panel and runs its own appear operation (base
// OnAppear first, then its content), and RegisterEvent / UnregisterEvent that
// add and remove its button and event listeners. RegisterEvent runs on every
// OnAppear, also when the panel is shown again while open, so it must not add
// a listener twice (remove first, or rely on lists that refuse duplicates).
//
// Slides move Root by the screen's size in canvas units (the Root canvas's
// canvasSize), so a panel leaves the screen whatever the display's pixels.
// The manager's OnPanelVisibility hears (id, true) on each OnAppear and
// (id, false) once when the shown panel starts closing or is hidden.

#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/ui/UIEvent.h"
#include "game/core/PvMonobehavior.h"
#include "game/feedback/AudioAssistant.h"
#include "game/ui/PanelTypes.h"

namespace engine {
class Canvas;
class CanvasGroup;
class Transform;
class Tween;
}  // namespace engine

namespace ovorun {

class GUIManager;

class UIPanel : public PvMonobehavior {
public:
    enum class ANIM_IN { NONE = 0, FROM_TOP = 1, FROM_LEFT = 2, FROM_RIGHT = 3, FROM_BOT = 4, FADE_ALPHA = 5, FROM_SCALE = 6 };
    enum class ANIM_OUT { NONE = 0, TO_TOP = 1, TO_LEFT = 2, TO_RIGHT = 3, TO_BOT = 4, FADE_ALPHA = 5, TO_SCALE = 6 };

    // Template data.
    engine::Ref<GUIManager> Gui;  // taken when the panel is created
    bool unscaleTime = false;
    ANIM_IN animIn = ANIM_IN::NONE;
    float animInTime = 0.5f;
    float delayAnimIn = 0.0f;
    engine::UIEvent<> animInCompletedEvent;
    ANIM_OUT animOut = ANIM_OUT::NONE;
    float animOutTime = 0.5f;
    engine::UIEvent<> animOutCompletedEvent;
    engine::Ref<engine::Canvas> Root;             // the element moved and scaled
    engine::Ref<engine::CanvasGroup> RootGraphic;  // fades the whole panel; needed by FADE_ALPHA
    TYPE_SOUND typeOpenSound = TYPE_SOUND::OPEN_POPUP;

    virtual UI_PANEL GetID() const { return UI_PANEL::NONE; }
    virtual void OnAppear(float dismissTimer = 0.0f);
    virtual void OnAnimInComplete();
    virtual void OnDisappear();
    virtual void Close() { Close(true); }
    virtual void ScheduleClose(float timer);
    virtual void OnAnimOutComplete();
    virtual void Hide();
    virtual void RegisterEvent() {}
    virtual void UnregisterEvent() {}

    void AnimIn();
    void AnimOut();
    void GoBack();
    void Close(bool dismiss);
    void CloseImmediately();

    // True from the out-animation's start until the panel is shown again or hidden.
    bool isClosing() const { return closing_; }

private:
    engine::Transform& RootTransform() const;
    // The screen's size in the Root canvas's units.
    engine::Vector2 ScreenSize() const;
    // Delay and clock of every panel tween.
    engine::Tween Timed(engine::Tween tween, float delay) const;
    // Sets RootGraphic's alpha to `from` and fades it to `to`, when RootGraphic is set.
    void FadeRoot(float from, float to, float duration, float delay);
    void NotifyVisibility(bool visible);

    bool closing_ = false;
    bool shown_ = false;  // between OnAppear and the start of the close, for OnPanelVisibility
};

}  // namespace ovorun
