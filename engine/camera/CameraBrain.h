#pragma once
// Sits on the real camera and shows the live virtual camera: each frame (from
// CameraModule, after LateUpdate) it picks the live one, blends from the last
// one when it changes, and writes the resulting pose to its own transform and
// field of view to the Camera beside it.
//
// A new live camera blends in from whatever is on screen: a camera, or a blend
// still under way (both keep running). Cameras that are blended out keep
// updating until the blend lands, even if their objects were deactivated. With
// no live camera the brain leaves the pose as it was.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Camera;
class CameraRegistry;
class VirtualCamera;

// The blend under way: the camera that was live (null when blending from a
// pose that no camera holds any more) and the live one.
struct CameraBlendInfo {
    VirtualCamera* from = nullptr;
    VirtualCamera* to = nullptr;
    float progress = 0.0f;  // elapsed fraction of the duration, [0, 1)
    float weight = 0.0f;    // of `to`, after the blend's curve
    float duration = 0.0f;  // seconds
};

class CameraBrain final : public Component {
public:
    CameraBrain() = default;
    ~CameraBrain() override;

    BlendDefinition defaultBlend{BlendStyle::EaseInOut, 2.0f};
    // Blends for named pairs of cameras (game object names, "*" for any).
    std::vector<CustomBlend> customBlends;
    // Real time instead of game time, so blends go on while the game is paused.
    bool ignoreTimeScale = false;
    // Called when the live camera changes: (incoming, outgoing); either may be null.
    std::function<void(VirtualCamera* incoming, VirtualCamera* outgoing)> cameraActivated;

    VirtualCamera* ActiveVirtualCamera() const;
    bool IsBlending() const { return layerCount_ > 1; }
    std::optional<CameraBlendInfo> ActiveBlend() const;
    // The pose written last; meaningful once HasOutput().
    const CameraState& CurrentState() const { return output_; }
    bool HasOutput() const { return hasOutput_; }

    // The highest-priority active virtual camera (latest activated among equals), or null.
    static VirtualCamera* ChooseLiveCamera(const CameraRegistry& registry);

    // One frame of the camera system. CameraModule calls it; frameStamp keeps
    // shared virtual cameras from updating twice in one frame (0: always update).
    void UpdateCameras(uint64_t frameStamp = 0);

    void OnEnable() override;
    void OnDisable() override;

private:
    // One step of the blend stack. Layer 0 is the base: a camera, or a pose left
    // from a camera that is gone. Each later layer blends its camera in over the
    // result of the layers below.
    struct Layer {
        Ref<VirtualCamera> camera;
        CameraState state;  // the camera's last pose, kept for when it is freed
        BlendStyle style = BlendStyle::Cut;
        float duration = 0.0f;
        float elapsed = 0.0f;
    };
    static constexpr int kMaxLayers = 8;

    void SwitchTo(VirtualCamera* incoming, VirtualCamera* outgoing);
    CameraState Evaluate() const;
    void DropLandedBlends();

    std::array<Layer, kMaxLayers> layers_{};
    int layerCount_ = 0;
    Ref<VirtualCamera> live_;
    CameraState output_;
    bool hasOutput_ = false;
    CameraRegistry* registry_ = nullptr;
    Ref<Camera> camera_;
    bool warnedNoCamera_ = false;
};

}  // namespace engine
