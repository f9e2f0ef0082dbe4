/*
 * Decides from game events which virtual camera is live, and changes the lens, shake and aim of
 * the cameras. Start makes entry 0 current and registers the handlers through ForEachListener,
 * which OnDestroy walks again to remove them. State changes move _currentCamera through the list,
 * while the egg-breaking, close-up and island shots switch camera objects without moving it, so
 * the current camera's object may be inactive. Shakes and aim locks are coroutines that look the
 * current camera up again after their wait, since a switch may have happened meanwhile.
 */
#include "game/camera/CameraSwitch.h"

#include <cmath>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameEvent.h"
#include "game/core/RunRecorder.h"
#include "game/flow/GameController.h"

namespace ovorun {

namespace {
constexpr float kEvolveDollySpeed = 10.0f;
constexpr float kLastKickDollySpeed = 7.5f;
constexpr float kShakeGain = 1.3f;
constexpr float kShakeSeconds = 0.5f;
constexpr float kIslandFieldOfView = 80.0f;
constexpr float kEggFieldOfView = 25.0f;
constexpr float kEggZoomSeconds = 1.0f;
constexpr float kEvolveZoomSeconds = 0.3f;
// Applied when a lock ends, not while it holds: during the lock the dead zone is 0.
constexpr float kLockDeadZone = 0.3f;
constexpr float kUnlockSoftZoneHeight = 0.75f;
constexpr float kUnlockSoftZoneWidth = 1.0f;
constexpr float kLastCamDelaySeconds = 1.0f;
// Counted from the switch to the last camera, so the power layer comes 1 + 0.75 = 1.75 s after the
// Transition state.
constexpr float kPowerLayerDelaySeconds = 0.75f;
constexpr float kBreakEggDelaySeconds = 2.0f;

void SetObjectActive(engine::VirtualCamera* camera, bool active) {
    if (camera) camera->gameObject().SetActive(active);
}

// Reports a switch to the run recorder; a missing camera is not reported. The index is the place
// in listCameras, or -1 for the egg close-up, which is not addressed through the list.
void Switched(const engine::VirtualCamera* camera, int index) {
    if (!camera) return;
    Record([&](RunRecorder& r) { r.CameraSwitched(camera->gameObject().name(), index); });
}

// Float seconds as posted, an integer tolerated; anything else is a miswired post.
float Seconds(const EventParam& param) {
    if (param.IsFloat()) return param.AsFloat();
    if (param.IsInt()) return static_cast<float>(param.AsInt());
    engine::Log::Warning("[CameraSwitch] PlayerRotate without a duration; locking for 0 s");
    return 0.0f;
}
}  // namespace

// The single list of events and handlers, used both to register and to remove, so a handler added
// here is also taken off again. Removal binds each method anew and therefore relies on equal
// bindings comparing equal. PlayerEvolve appears twice because it both shakes the camera and
// changes its lens.
template <typename F>
void CameraSwitch::ForEachListener(F&& f) {
    f(GameEvent::TransitionState, EventCallback(engine::Bind<&CameraSwitch::OnStateChanged>(this)));
    f(GameEvent::GotoBreakEgg, EventCallback(engine::Bind<&CameraSwitch::GotoBreakEggHandler>(this)));
    f(GameEvent::EggBeater, EventCallback(engine::Bind<&CameraSwitch::ShakingCameraHandler>(this)));
    f(GameEvent::CameraFocusTarget,
      EventCallback(engine::Bind<&CameraSwitch::CameraFocusTargetHandler>(this)));
    f(GameEvent::LastKick, EventCallback(engine::Bind<&CameraSwitch::ZoomIn>(this)));
    f(GameEvent::PlayerEvolve, EventCallback(engine::Bind<&CameraSwitch::ShakeCamera>(this)));
    f(GameEvent::PlayerEvolve, EventCallback(engine::Bind<&CameraSwitch::HandlerCamera>(this)));
    f(GameEvent::PlayerAttack, EventCallback(engine::Bind<&CameraSwitch::ShakeCamera>(this)));
    f(GameEvent::PlayerRotate, EventCallback(engine::Bind<&CameraSwitch::LockHandler>(this)));
    f(GameEvent::GotoViewEgg, EventCallback(engine::Bind<&CameraSwitch::GoToIslandBtn>(this)));
    f(GameEvent::PlayerFallingToWater, EventCallback(engine::Bind<&CameraSwitch::DisableCamera>(this)));
    f(GameEvent::PlayerRevival, EventCallback(engine::Bind<&CameraSwitch::EnableCamera>(this)));
    f(GameEvent::FocusEgg, EventCallback(engine::Bind<&CameraSwitch::FocusToEgg>(this)));
    f(GameEvent::EnemyCollideKick, EventCallback(engine::Bind<&CameraSwitch::ShakeCamera>(this)));
}

// Callers pass computed indexes such as CameraCount() - 2, which is negative for a list of fewer
// than two. Such an index gives null here, as does one past the end, so callers have to test the
// result.
engine::VirtualCamera* CameraSwitch::CameraAt(int index) const {
    if (index < 0 || index >= CameraCount()) return nullptr;
    return listCameras[static_cast<size_t>(index)].get();
}

void CameraSwitch::SetCameraActive(int index, bool active) const {
    SetObjectActive(CameraAt(index), active);
}

void CameraSwitch::Start() {
    // A short list is reported but does not stop the setup. With 3 cameras, for example, the
    // island lookup at index 4 gives null and its handlers return early.
    if (CameraCount() < kMinCameras) {
        engine::Log::Error(
            "[CameraSwitch] {} cameras in the list, at least {} are needed; missing roles are skipped",
            CameraCount(), kMinCameras);
    }
    _currentCamera = 0;
    if (engine::VirtualCamera* run = CameraAt(0)) {
        // The enabled flag and the object's active flag are separate switches: falling into water
        // clears the first, camera changes use the second. The run camera needs both on.
        run->SetEnabled(true);
        SetObjectActive(run, true);
        Switched(run, 0);
    }
    for (int i = 1; i < CameraCount(); ++i) SetCameraActive(i, false);

    // Keeps the island camera's look target and follow offset as the scene set them, because
    // FocusToEgg later points that camera at an egg and GoToIslandBtn has to restore the view.
    if (engine::VirtualCamera* island = CameraAt(kIslandCamera)) {
        _lockAtIsland = island->LookAt;
        _offset = island->Body ? island->Body->FollowOffset : engine::Vector3{0.0f};
    }

    ForEachListener(
        [this](GameEvent id, const EventCallback& callback) { RegisterListener(this, id, callback); });
    registered_ = true;
}

void CameraSwitch::OnDestroy() {
    // Destroyed before Start ran: there are no listeners to remove.
    if (!registered_) return;
    registered_ = false;
    ForEachListener(
        [this](GameEvent id, const EventCallback& callback) { RemoveListener(this, id, callback); });
}

void CameraSwitch::OnStateChanged(const EventParam& param) {
    // An event without a state in it is handled as the controller's current state.
    const GameState state = param.IsState() ? param.AsState() : GameController::CurrentState;
    switch (state) {
        case GameState::Play:
            // Falling into water may have disabled the current camera; play must not go on with it
            // off.
            if (engine::VirtualCamera* current = CurrentCamera()) current->SetEnabled(true);
            break;
        case GameState::BreakEgg:
            NextCamera(1);
            break;
        case GameState::Fighting:
            NextCamera(2);
            break;
        case GameState::EndFight:
            NextCamera(3);
            break;
        case GameState::Evolve:
            if (engine::DollyCart* cart = dolly.get()) cart->speed = kEvolveDollySpeed;
            break;
        case GameState::Transition:
            StartCoroutine(GotoLastCamDelay());
            break;
        default:
            break;
    }
}

// The role is an upper limit, not a destination: each call moves one entry at most. From camera 0,
// Fighting (role 2) goes to camera 1; from camera 2, EndFight (role 3) goes to camera 3, and a
// repeated Fighting changes nothing.
void CameraSwitch::NextCamera(int role) {
    // Steps on only up to the state's own camera: entering Fighting again after a
    // GameOver keeps the fight camera instead of skipping to the end-fight one.
    if (_currentCamera >= role) return;
    // Tested before anything is switched off, so that running out of cameras leaves the current
    // one live.
    if (_currentCamera + 1 >= CameraCount()) {
        engine::Log::Warning("[CameraSwitch] no camera after {} in a list of {}; staying", _currentCamera,
                             CameraCount());
        return;
    }
    SetCameraActive(_currentCamera, false);
    ++_currentCamera;
    SetCameraActive(_currentCamera, true);
    Switched(CameraAt(_currentCamera), _currentCamera);
}

engine::Routine CameraSwitch::GotoLastCamDelay() {
    co_await engine::Wait(kLastCamDelaySeconds);
    // The index is read after the wait, so a camera change during that second is taken into
    // account. The close-up is switched off separately because the index never points to it.
    SetCameraActive(_currentCamera, false);
    SetObjectActive(camZoomEgg.get(), false);
    if (CameraCount() > 0) {
        // In a list of at least 5 the index is now 4 or more, above the highest role of 3, so
        // later state changes no longer step the camera.
        _currentCamera = CameraCount() - 1;
        SetCameraActive(_currentCamera, true);
        Switched(CameraAt(_currentCamera), _currentCamera);
    }
    co_await engine::Wait(kPowerLayerDelaySeconds);
    // Calling an empty std::function throws, hence the test.
    if (showPowerLayer) showPowerLayer();
}

void CameraSwitch::GoToIsland() {
    StartCoroutine(GotoBreakEggCamera(false));
}

void CameraSwitch::GotoBreakEggHandler(const EventParam&) {
    StartCoroutine(GotoBreakEggCamera(true));
}

// Serves both the button and the GotoBreakEgg event; only the event's run posts LastCameraActive
// at the end.
engine::Routine CameraSwitch::GotoBreakEggCamera(bool isBrokenEgg) {
    co_await engine::Wait(kBreakEggDelaySeconds);
    if (CameraAt(CameraCount() - 2)) {
        SetCameraActive(_currentCamera, false);
        // The current index stays: the egg breaking is told which camera it came from.
        SetCameraActive(CameraCount() - 2, true);
        Switched(CameraAt(CameraCount() - 2), CameraCount() - 2);
    } else {
        engine::Log::Warning("[CameraSwitch] no egg-breaking camera in a list of {}", CameraCount());
    }
    // Posted even when the egg-breaking camera is missing, so whatever waits for this event still
    // gets it.
    if (isBrokenEgg) PostEvent(this, GameEvent::LastCameraActive, EventParam(_currentCamera));
}

void CameraSwitch::CameraFocusTargetHandler(const EventParam& param) {
    // Without a transform in the event the target is null, which clears the close-up's LookAt and
    // Follow below.
    engine::Ref<engine::Transform> target = param.IsTransform() ? param.AsTransform() : nullptr;
    SetCameraActive(_currentCamera, false);
    // GotoBreakEggCamera may have made this camera live without making it current, so switching
    // off the current one alone would not be enough.
    SetCameraActive(CameraCount() - 2, false);
    engine::VirtualCamera* zoom = camZoomEgg.get();
    if (!zoom) {
        engine::Log::Warning("[CameraSwitch] no egg close-up camera to focus with");
        return;
    }
    zoom->LookAt = target;
    zoom->Follow = target;
    SetObjectActive(zoom, true);
    Switched(zoom, -1);
}

// Changes no lens: the move comes from the cart, which starts to run along its track at this
// speed.
void CameraSwitch::ZoomIn(const EventParam&) {
    if (engine::DollyCart* cart = dollyZoom.get()) cart->speed = kLastKickDollySpeed;
}

void CameraSwitch::ShakingCameraHandler(const EventParam&) {
    StartCoroutine(StartNoise());
}

void CameraSwitch::ShakeCamera(const EventParam&) {
    StartCoroutine(StartNoise());
}

engine::Routine CameraSwitch::StartNoise() {
    if (engine::VirtualCamera* camera = CurrentCamera(); camera && camera->Noise) {
        camera->Noise->AmplitudeGain = kShakeGain;
        camera->Noise->FrequencyGain = kShakeGain;
    }
    // A shake started 0.3 s after another lasts only 0.2 s: the first one's end at 0.5 s clears
    // the gains, and the second one's end at 0.8 s clears them again.
    co_await engine::Wait(kShakeSeconds);
    // Shakes are not merged: whichever ends first calms the camera that is current now.
    if (engine::VirtualCamera* camera = CurrentCamera(); camera && camera->Noise) {
        camera->Noise->AmplitudeGain = 0.0f;
        camera->Noise->FrequencyGain = 0.0f;
    }
}

void CameraSwitch::HandlerCamera(const EventParam& param) {
    engine::VirtualCamera* camera = CurrentCamera();
    if (!camera) return;
    // Degrees to add to the field of view: a lens at 60 with a delta of 5 eases to 65 in 0.3 s. An
    // event without an integer leaves the target at the present value.
    const int delta = param.IsInt() ? param.AsInt() : 0;
    // Read before the running zoom is finished: a quick second evolution adds to
    // the partly zoomed lens, so the lens never jumps.
    const float target = camera->FieldOfView + static_cast<float>(delta);
    tw.Kill(true);
    // The lambdas hold the camera that was current at the event, so the zoom stays on that one
    // even if another becomes current before it ends.
    tw = engine::Tweens::To([camera] { return camera->FieldOfView; },
                            [camera](float fov) { camera->FieldOfView = fov; }, target, kEvolveZoomSeconds)
             .SetTarget(*camera)
             .SetEase(engine::Ease::InOutQuad)
             .OnComplete([camera, target] { camera->FieldOfView = target; });
}

void CameraSwitch::LockHandler(const EventParam& param) {
    Lock(Seconds(param));
}

void CameraSwitch::Lock(float duration) {
    StartCoroutine(LockAim(kLockDeadZone, duration));
}

// With dead and soft zones at 0 the aim has no slack and holds the target firmly in place. The
// value parameter is the dead zone to set afterwards, so once lockTime has passed the camera
// tolerates small target movements again.
engine::Routine CameraSwitch::LockAim(float value, float lockTime) {
    if (engine::VirtualCamera* camera = CurrentCamera(); camera && camera->Aim) {
        camera->Aim->DeadZoneWidth = 0.0f;
        camera->Aim->DeadZoneHeight = 0.0f;
        camera->Aim->SoftZoneHeight = 0.0f;
        camera->Aim->SoftZoneWidth = 0.0f;
    }
    co_await engine::Wait(lockTime);
    if (engine::VirtualCamera* camera = CurrentCamera(); camera && camera->Aim) {
        camera->Aim->SoftZoneHeight = kUnlockSoftZoneHeight;
        camera->Aim->SoftZoneWidth = kUnlockSoftZoneWidth;
        camera->Aim->DeadZoneWidth = value;
        camera->Aim->DeadZoneHeight = value;
    }
}

void CameraSwitch::GoToIslandBtn(const EventParam&) {
    engine::VirtualCamera* island = CameraAt(kIslandCamera);
    if (!island) {
        engine::Log::Warning("[CameraSwitch] no island camera in a list of {}", CameraCount());
        return;
    }
    // In a list of exactly 5 the last camera is also the island camera, so the two may be the same
    // object. Flipping it here and again below would cancel out.
    if (engine::VirtualCamera* current = CurrentCamera(); current && current != island) {
        SetObjectActive(current, !current->gameObject().activeSelf());
    }
    SetObjectActive(island, !island->gameObject().activeSelf());
    // The button toggles: going back, the current camera is live again.
    if (island->gameObject().activeSelf())
        Switched(island, kIslandCamera);
    else
        Switched(CurrentCamera(), _currentCamera);
    // Runs in both directions of the toggle. FocusToEgg narrows this lens to 25, so it is widened
    // again for the next look at the island.
    island->FieldOfView = kIslandFieldOfView;
    // Undoes FocusToEgg, which aims both references at a single egg. Skipped when the scene gave
    // no look target, as there is nothing to go back to.
    if (_lockAtIsland) {
        island->LookAt = _lockAtIsland;
        island->Follow = _lockAtIsland;
    }
    if (island->Body) island->Body->FollowOffset = _offset;
    if (island->Aim) island->Aim->TrackedObjectOffset = engine::Vector3{0.0f};
}

// Disables the camera component and leaves its object and the index alone, so that EnableCamera
// finds the same camera at revival if no switch came in between.
void CameraSwitch::DisableCamera(const EventParam&) {
    if (engine::VirtualCamera* current = CurrentCamera()) current->SetEnabled(false);
}

void CameraSwitch::EnableCamera(const EventParam&) {
    if (engine::VirtualCamera* current = CurrentCamera()) current->SetEnabled(true);
}

// Targets are set before the lens is checked, so a new egg is framed even when no zoom is needed.
// The check allows half a degree: a lens at 25.4 counts as zoomed in, one at 26 is still eased to
// 25.
void CameraSwitch::FocusToEgg(const EventParam& param) {
    engine::VirtualCamera* island = CameraAt(kIslandCamera);
    if (!island) return;
    engine::Ref<engine::Transform> egg = param.IsTransform() ? param.AsTransform() : nullptr;
    island->Follow = egg;
    island->LookAt = egg;
    // Already zoomed in: a second egg is framed at the same lens.
    if (std::fabs(island->FieldOfView - kEggFieldOfView) <= 0.5f) return;
    // Ends an earlier zoom first, so that two tweens do not write the same lens.
    focusTween_.Kill();
    focusTween_ = engine::Tweens::To([island] { return island->FieldOfView; },
                                     [island](float fov) { island->FieldOfView = fov; }, kEggFieldOfView,
                                     kEggZoomSeconds)
                      .SetTarget(*island)
                      .SetEase(engine::Ease::InOutQuad);
}

}  // namespace ovorun
