#pragma once
// The director of the gameplay scene's shots: owns the ordered list of virtual
// cameras, of which one is current, and switches, shakes, zooms and locks them
// as the run's state and events go. One per gameplay scene, set up by the scene.
//
// Roles in listCameras (N entries, at least 5): 0 the run camera; 1, 2, 3 taken
// in turn on BreakEgg, Fighting, EndFight; 4 the egg-island camera; N-2 the
// egg-breaking camera; N-1 the last camera, after the level's transition.
// A camera is switched on by activating its object and off by deactivating it.

#include <functional>
#include <vector>

#include "engine/camera/DollyCart.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/EventParam.h"

namespace ovorun {

class CameraSwitch final : public engine::Component {
public:
    static constexpr int kMinCameras = 5;
    static constexpr int kIslandCamera = 4;

    std::vector<engine::Ref<engine::VirtualCamera>> listCameras;
    engine::Ref<engine::DollyCart> dolly;      // set moving when the monster evolves
    engine::Ref<engine::DollyCart> dollyZoom;  // set moving during the last kick
    engine::Ref<engine::VirtualCamera> camZoomEgg;
    // Called once the last camera has settled after the level's transition (the
    // play screen shows its power layer there); may be empty.
    std::function<void()> showPowerLayer;

    // Index of the current camera in listCameras.
    int currentCameraIndex() const { return _currentCamera; }
    // The current camera, or null when the list has no such entry.
    engine::VirtualCamera* CurrentCamera() const { return CameraAt(_currentCamera); }

    // The play screen's button: flies to the egg-breaking camera after 2 s.
    void GoToIsland();
    // Hard-locks the current camera's aim for `duration` seconds.
    void Lock(float duration);

    void Start() override;
    void OnDestroy() override;

private:
    engine::VirtualCamera* CameraAt(int index) const;
    void SetCameraActive(int index, bool active) const;
    int CameraCount() const { return static_cast<int>(listCameras.size()); }

    void OnStateChanged(const EventParam& param);
    void GotoBreakEggHandler(const EventParam& param);
    void ShakingCameraHandler(const EventParam& param);
    void CameraFocusTargetHandler(const EventParam& param);
    void ZoomIn(const EventParam& param);
    void ShakeCamera(const EventParam& param);
    void HandlerCamera(const EventParam& param);
    void LockHandler(const EventParam& param);
    void GoToIslandBtn(const EventParam& param);
    void DisableCamera(const EventParam& param);
    void EnableCamera(const EventParam& param);
    void FocusToEgg(const EventParam& param);

    // One camera on, towards the camera of `role` (1..3); never back, never past it.
    void NextCamera(int role);
    engine::Routine GotoLastCamDelay();
    engine::Routine GotoBreakEggCamera(bool isBrokenEgg);
    engine::Routine StartNoise();
    engine::Routine LockAim(float value, float lockTime);

    template <typename F>
    void ForEachListener(F&& f);

    int _currentCamera = 0;
    engine::Ref<engine::Transform> _lockAtIsland;
    engine::Vector3 _offset{0.0f};
    engine::Tween tw;
    engine::Tween focusTween_;  // the island camera's zoom onto an egg
    bool registered_ = false;
};

}  // namespace ovorun
