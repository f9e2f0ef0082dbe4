#include "game/level/obstacles/RotationHelper.h"

#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"

namespace ovorun {
namespace {

constexpr float kFallbackDuration = 1.0f;

}  // namespace

void RotationHelper::Start() {
    float seconds = duration;
    if (!(seconds > 0.0f)) {
        engine::Log::Warning("Turner '{}': duration {} is not positive; using {} s.", gameObject().name(),
                             seconds, kFallbackDuration);
        seconds = kFallbackDuration;
    }
    engine::Transform& t = transform();
    const engine::Quaternion start = t.localRotation();
    turned_ = 0.0f;
    // Turned by angle about the own axis rather than by Euler angles, which would tilt an object
    // that already leans about Z.
    engine::Tweens::To([this] { return turned_; },
                       [this, &t, start](float degrees) {
                           turned_ = degrees;
                           t.SetLocalRotation(start * engine::Quat::AngleAxis(degrees, engine::Vec3::right));
                       },
                       static_cast<float>(rotation), seconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(*this);
}

}  // namespace ovorun
