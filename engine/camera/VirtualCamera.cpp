/*
 * Registers the camera while it is enabled and computes its pose on request. An update runs body,
 * then aim, then noise, and keeps the pose before noise apart from the published state so that
 * shake never feeds back into damping.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/camera/CameraRegistry.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"

namespace engine {

VirtualCamera::~VirtualCamera() {
    if (registry_) registry_->Remove(*this);
}

void VirtualCamera::OnEnable() {
    registry_ = &CameraRegistry::Of(Engine::Current());
    registry_->Add(*this);
    // A new stamp on each enable makes this the latest among cameras of equal priority.
    activationStamp_ = registry_->NextActivation();
    PreviousStateIsValid = false;
}

void VirtualCamera::OnDisable() {
    if (registry_) registry_->Remove(*this);
    // Cleared so that the destructor does not remove the camera a second time.
    registry_ = nullptr;
}

void VirtualCamera::MoveToTopOfPrioritySubqueue() {
    activationStamp_ = CameraRegistry::Of(Engine::Current()).NextActivation();
}

void VirtualCamera::UpdateCameraState(float deltaTime, float aspect, uint64_t frameStamp) {
    if (frameStamp != 0 && frameStamp == lastFrameStamp_) return;
    lastFrameStamp_ = frameStamp;

    float fov = FieldOfView;
    // Written as a negated range test so that NaN, which fails both comparisons, is caught too.
    if (!(fov >= 1.0f && fov <= 179.0f)) {
        if (!warnedFieldOfView_) {
            Log::Warning("Virtual camera '{}': field of view {} is out of 1..179 degrees; clamped.", name(),
                         fov);
            warnedFieldOfView_ = true;
        }
        // 200 becomes 179, while NaN or infinity falls back to 60.
        fov = std::isfinite(fov) ? Mathf::Clamp(fov, 1.0f, 179.0f) : 60.0f;
    }

    Transform& own = transform();
    bool previousValid = PreviousStateIsValid;
    // Without a body or an aim, whatever moved this object since last frame is the pose.
    Vector3 position = own.position();
    Quaternion rotation = own.rotation();
    if (previousValid) {
        // Damping resumes from the stored pose, so moves made to the transform by others are
        // ignored on this axis of control.
        if (Body && Follow) position = rawPosition_;
        if (Aim && LookAt) rotation = rawRotation_;
    }

    if (Body) {
        if (Transform* follow = Follow.get())
            position = Body->Solve(*follow, position, previousValid, deltaTime);
    }
    // Runs after the body because aiming depends on the position just computed.
    if (Aim) {
        if (Aim->LookaheadTime != 0.0f && !warnedLookahead_) {
            Log::Warning("Virtual camera '{}': lookahead is not supported; LookaheadTime {} is treated as 0.",
                         name(), Aim->LookaheadTime);
            warnedLookahead_ = true;
        }
        if (Transform* lookAt = LookAt.get())
            rotation =
                Aim->Solve(Aim->AimPoint(*lookAt), position, rotation, previousValid, fov, aspect, deltaTime);
    }
    rawPosition_ = position;
    rawRotation_ = rotation;
    // Written before noise is applied, since a camera without a body or aim reads this transform
    // back next frame.
    own.SetPositionAndRotation(position, rotation);

    if (Noise) {
        Noise->Advance(deltaTime);
        Noise->Apply(position, rotation);
    }
    state_ = {position, rotation, fov};
    PreviousStateIsValid = true;
}

}  // namespace engine
