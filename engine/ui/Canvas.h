#pragma once
// The root of an interface tree. Its rect is the whole screen in canvas units:
// the scaler maps the reference resolution to the screen, matching width (0),
// height (1) or a blend (log-space, as usual for phone layouts):
//   scaleFactor = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
//   canvas size = screen size / scaleFactor
// Canvases draw in ascending sortingOrder, each its tree depth first in
// sibling order (later siblings in front). A Canvas nested under another draws
// with its parent's tree unless overrideSorting is set. The pointer goes to the
// front-most element first.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Camera;

class Canvas final : public Component {
public:
    static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases only
    Vector2 referenceResolution = kReferenceResolution;
    float matchWidthOrHeight = 0.5f;
    // The camera whose view the canvas sits over (the panel manager sets it); the
    // canvas itself draws in screen space, so this is bookkeeping for the game.
    Ref<Camera> worldCamera;

    // Screen pixels per canvas unit for the current screen.
    float scaleFactor() const;
    // The canvas rect's size in canvas units.
    Vector2 canvasSize() const;
    bool isRootCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UIModule;
    int slot_ = -1;
};

// Keeps its element inside the display's safe area (notches, rounded corners):
// it sets the element's anchors to the safe rectangle each layout pass. The
// safe area comes from the SafeAreaSource service; without one it is the whole screen.
class SafeArea final : public Component {};

// What the platform says about unsafe screen edges, in screen pixels.
class SafeAreaSource {
public:
    virtual ~SafeAreaSource() = default;
    virtual void GetInsets(float& left, float& bottom, float& right, float& top) const = 0;
};

}  // namespace engine
