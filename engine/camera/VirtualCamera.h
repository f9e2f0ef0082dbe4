#pragma once
// A shot the camera system can show: where a camera would be, where it would
// look and with what lens, recomputed every frame from what it follows. Many
// can exist; the CameraBrain on the real camera shows the live one (highest
// Priority among active ones, the latest activated among equals) and blends
// between them when the live one changes. Game code switches shots by
// activating and deactivating virtual cameras' objects.
//
// Stages, each optional: Body (a Transposer) places the camera relative to
// Follow, else the camera keeps its own position; Aim (a Composer) turns it
// towards LookAt, else it keeps its own rotation; Noise shakes the result.
// The pose before noise is written back to this object's transform, so a
// camera without a body rides whatever moves its object (a dolly cart, a parent).

#include <cstdint>
#include <optional>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/Composer.h"
#include "engine/camera/Transposer.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class CameraRegistry;

class VirtualCamera final : public Component {
public:
    VirtualCamera() = default;
    ~VirtualCamera() override;

    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    int Priority = 10;
    // Vertical field of view of the lens, degrees (1..179 is used); free to change at any time.
    float FieldOfView = 60.0f;

    std::optional<Transposer> Body;
    std::optional<Composer> Aim;
    std::optional<CameraNoise> Noise;

    Transposer& AddTransposer() { return Body.emplace(); }
    Composer& AddComposer() { return Aim.emplace(); }
    CameraNoise& AddNoise(uint32_t seed = 0) { return Noise.emplace(seed); }
    bool HasNoise() const { return Noise.has_value(); }

    // False until the first update after each activation: that update snaps to
    // the targets instead of damping from a pose that is out of date. Set it to
    // false to make the next update snap (after a teleport).
    bool PreviousStateIsValid = false;

    // The pose of the last update, noise included: what the brain shows.
    const CameraState& State() const { return state_; }

    // Makes this the most recently activated camera, so it wins ties of priority.
    void MoveToTopOfPrioritySubqueue();
    uint64_t activationStamp() const { return activationStamp_; }

    // Recomputes State for a frame of deltaTime seconds on a screen of `aspect`
    // (width / height). The brain calls it once per frame; `frameStamp` makes a
    // second call of the same frame (another brain) do nothing; 0 always updates.
    void UpdateCameraState(float deltaTime, float aspect, uint64_t frameStamp = 0);

    void OnEnable() override;
    void OnDisable() override;

private:
    CameraState state_;
    Vector3 rawPosition_{0.0f};  // before noise: where damping continues from
    Quaternion rawRotation_ = Quat::identity;
    uint64_t activationStamp_ = 0;
    uint64_t lastFrameStamp_ = 0;
    CameraRegistry* registry_ = nullptr;
    bool warnedLookahead_ = false;
    bool warnedFieldOfView_ = false;
};

}  // namespace engine
