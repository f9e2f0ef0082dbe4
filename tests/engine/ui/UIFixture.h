#pragma once
// A fresh engine with the input and UI modules and a display of its own size
// (1080 × 1920 by default: one canvas unit is one pixel), and short-hands that
// build interface trees and touch them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/DisplaySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIModule.h"
#include "tests/support/TestWorld.h"

namespace uitest {

using namespace engine;

// Writes down what the pointer tells it: "down up click", "down up begin drag* end".
class PointerLog final : public Component, public PointerHandler {
public:
    bool drags = false;
    bool interactable = true;
    std::string text;
    Vector2 lastPosition{0.0f};

    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
    bool AcceptsDrag() const override { return drags; }
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override {
        if (text.size() < 5 || text.compare(text.size() - 5, 5, "drag*") != 0) Note("drag*", e);
        lastPosition = e.position;
    }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
    bool IsInteractable() const override { return interactable; }

private:
    void Note(const char* what, const PointerEventData& e) {
        if (!text.empty()) text += ' ';
        text += what;
        lastPosition = e.position;
    }
};

// One engine with its interface; tables of cases make one per case.
class UIWorld {
public:
    explicit UIWorld(int width = 1080, int height = 1920) {
        world.engine().ProvideOwned<DisplaySettings>(std::make_unique<HeadlessDisplay>(width, height));
        ui = &UIModule::Install(world.engine());
        input = Input::Current();
    }

    GameObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& go = GameObject::Create(name);
        RectTransform::Of(go);
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    // A fixed-size element at `position` (canvas units) from its parent's centre.
    GameObject& Element(const std::string& name, GameObject& parent, Vector2 position = {0.0f, 0.0f},
                        Vector2 size = {100.0f, 100.0f}) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        RectTransform::Of(go).SetAnchored({0.5f, 0.5f}, position, size);
        return go;
    }
    GameObject& Box(const std::string& name, GameObject& parent, Vector2 position = {0.0f, 0.0f},
                    Vector2 size = {100.0f, 100.0f}) {
        GameObject& go = Element(name, parent, position, size);
        go.AddComponent<Image>();
        return go;
    }
    // The 3D scene behind the interface: physics, and a main camera at `at` looking along +z.
    GameObject& MakeSceneCamera(Vector3 at = {0.0f, 0.0f, -10.0f}) {
        world.engine().AddModule(std::make_unique<PhysicsWorld>());
        GameObject& cam = GameObject::Create("Main Camera");
        cam.SetTag(Camera::kMainCameraTag);
        cam.AddComponent<Camera>();
        cam.transform().SetPosition(at);
        return cam;
    }
    // A tap at a screen point (pixels, origin bottom-left) over two frames.
    void Tap(Vector2 at, int finger = 0) {
        input->PointerDown(finger, at);
        world.Frames(1);
        input->PointerUp(finger, at);
        world.Frames(1);
    }
    // Down at `from`, `steps` equal moves to `to` (a frame each), then up.
    void Drag(Vector2 from, Vector2 to, int steps = 4, int finger = 0) {
        input->PointerDown(finger, from);
        world.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input->PointerMove(finger,
                               from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            world.Frames(1);
        }
        input->PointerUp(finger, to);
        world.Frames(1);
    }
    // The screen centre of a laid-out element (pixels, origin bottom-left).
    Vector2 ScreenCentre(GameObject& element) {
        const RectTransform& rt = *element.GetComponent<RectTransform>();
        const Vector2 canvas = rt.ToCanvas(rt.rect().center());
        return canvas * element.GetComponentInParent<Canvas>()->scaleFactor();
    }

    testsupport::TestWorld world;
    UIModule* ui = nullptr;
    Input* input = nullptr;
};

class UITest : public ::testing::Test, public UIWorld {};

}  // namespace uitest
