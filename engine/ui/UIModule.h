#pragma once
// The interface's share of the frame, installed once after the Input module:
//  - input step: routes this frame's touches. A finger that goes down on an
//    element catching the pointer (the front-most: highest canvas order, then
//    later siblings, then children over parents; CanvasGroup.blocksRaycasts
//    false lets it through) belongs to the interface until it lifts: the
//    game's touch queries (Input::touchCount, GetTouch, the touch axis
//    controls) no longer see it, so a press on a button never steers or
//    attacks. A finger that goes down on no element is the game's, and its
//    press also goes to the 3D collider under it through the main camera's
//    ray (Component::OnPointerDown on that collider's object).
//  - camera step: lays every canvas out (rects, layout groups, safe areas),
//    then builds the frame's UIDrawList and hands it to the render module.
// Headless, the draw list is built all the same, so tests and the autoplayer
// ask it what is on screen (FindItem) and press what a finger would press.
// Its geometry (vertices, indices, batches) is only for a renderer: with
// Geometry::WhenDrawn it is left out while no RenderModule is installed, and
// so are the text layout and the glyphs it would render; items and hit
// targets, and so every press, come out exactly as with it.
// drawList() is the query point; the render module's frame (and so the null
// backend's lastFrame()) points at the same list through RenderFrame::ui.
// A steady interface (changing numbers and bars included) allocates nothing
// per frame.
//
// Rules worth knowing:
//  - Only objects with a RectTransform take part (RectTransform::Of adds one);
//    a root canvas's own object may go without.
//  - Presses are tested against what the last frame drew (its hit targets).
//    Alpha does not stop the pointer, as in the reference engine: a group
//    faded to 0 still catches presses unless blocksRaycasts is off, and a
//    transparent image is a press catcher. A group at alpha 0 draws nothing
//    and lists no items.
//  - A press on a collider goes to solid colliders only (no triggers), on the
//    default ray-cast layers, and only when a PhysicsWorld is installed.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/object/Ref.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Engine;
class Button;
class Canvas;
class GameObject;
class Input;

class UIModule final : public EngineModule {
public:
    static constexpr float kDragThresholdPixels = 12.0f;

    explicit UIModule(Engine& engine);
    ~UIModule() override;
    // Adds the module once; later calls return it. Installs the Input module
    // first when it is missing, so that routing runs after its step.
    static UIModule& Install(Engine& engine);
    static UIModule* Current();

    void OnInput() override;
    void OnCameraUpdate() override;

    // The last built frame.
    const UIDrawList& drawList() const { return drawList_; }
    // The front-most item with that object name (null when none is on screen
    // this frame). Buttons are found by their own object's name. Items are
    // listed for every Image, Text, control and scroll view drawn, with their
    // alpha: a transparent press catcher is listed with alpha 0.
    const UIItem* FindItem(std::string_view name) const;
    // The element that would take a press at this screen position (pixels,
    // origin bottom-left), or null when the press would go to the game.
    GameObject* ElementAt(Vector2 screenPosition) const;
    // Draw calls the frame's UI needs (one per batch).
    int drawCalls() const { return static_cast<int>(drawList_.batches.size()); }

    // When the list carries geometry: always (the default: tests read vertices), or only
    // while a RenderModule is there to draw it (a headless game).
    enum class Geometry { Always, WhenDrawn };
    void SetGeometry(Geometry geometry) { geometry_ = geometry; }
    Geometry geometry() const { return geometry_; }

    // Every button press of this engine, after the button's own listeners (traces, tests).
    UIEvent<const Button&> onButtonClick;

    // Lays out and rebuilds now (tests that change the interface between frames).
    void Rebuild();

    // Canvas registration, by Canvas itself.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    struct Impl;

private:
    friend class UILayout;
    Engine& engine_;
    UIDrawList drawList_;
    Geometry geometry_ = Geometry::Always;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
