// The controller's per-frame tap handling: taps on the egg while viewing it,
// and taps that break it. Runs every frame, so it allocates nothing.
#include "game/flow/GameController.h"

#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/feedback/PvVibrate.h"

namespace ovorun {
namespace {

// The tag of the egg the player views; the other objects of that island ignore taps.
constexpr const char* kEggTag = "Egg";

// A finger is down and the first one touched the screen in this frame.
bool FirstTouchBegan() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace

void GameController::Update() {
    UpdateViewEgg();
    UpdateBreakEgg();
}

void GameController::UpdateViewEgg() {
    if (CurrentState != GameState::ViewEgg || !FirstTouchBegan()) return;
    const engine::Camera* camera = cameraMain.get();
    if (!camera) return;
    const engine::Vector2 screen = engine::Input::GetTouch(0).position;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screen.x, screen.y, 0.0f));
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray, hit) || !hit.collider) return;
    if (!hit.collider->CompareTag(kEggTag)) return;
    PvVibrate::Haptic(HapticTypes::MediumImpact);
    PostEvent(this, GameEvent::FocusEgg, EventParam(hit.collider->transform()));
}

void GameController::UpdateBreakEgg() {
    if (CurrentState != GameState::BreakEgg || !FirstTouchBegan()) return;
    PvVibrate::Haptic(HapticTypes::LightImpact);
    if (!isStartBreakEgg) {
        PostEvent(this, GameEvent::EggBeater);
        isStartBreakEgg = true;
    }
}

}  // namespace ovorun
