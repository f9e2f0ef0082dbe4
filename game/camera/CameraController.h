#pragma once
// A plain follow camera: eases its object towards TargetFollow plus an offset
// each frame, after every update has moved the target. The offset is the one
// the scene sets up (its position minus the target's at start).

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/core/PvMonobehavior.h"

namespace ovorun {

class CameraController final : public PvMonobehavior {
public:
    // The last one created in the current engine, or null.
    static CameraController* Instance();

    float TransitionSpeed = 5.0f;  // 1/s: the share of the gap closed per second
    engine::Ref<engine::Transform> TargetFollow;
    engine::Vector3 Offset{0.0f};
    engine::Vector3 originOffset{0.0f};

    // Back to the offset set up at start.
    void ResetOffset() { Offset = originOffset; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    static inline engine::Ref<CameraController> instance_;
    static inline uint64_t epoch_ = 0;
};

}  // namespace ovorun
