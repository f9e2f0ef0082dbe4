#include "game/player/CharacterEvolve.h"

#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace ovorun {
namespace {

constexpr float kSizeStep = 1.12f;
constexpr float kLegRaise = 0.21f;  // lifts the lower body so the longer legs stay on the ground
constexpr float kPunchTime = 0.4f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;
constexpr engine::Vector3 kPartPunch{0.4f, 0.4f, 0.4f};
constexpr engine::Vector3 kLimbScale{1.3f, 1.15f, 1.3f};
constexpr engine::Vector3 kBodyScale{1.3f, 1.3f, 1.3f};

engine::Tween Punch(engine::Transform& part, const engine::Vector3& punch) {
    return engine::DOPunchScale(part, punch, kPunchTime, kPunchVibrato, kPunchElasticity)
        .SetEase(engine::Ease::OutBack);
}

// Punches a part and leaves it at `finalScale` once the wobble ends; a missing part is logged.
engine::Tween PunchTo(const engine::Ref<engine::Transform>& part, const char* what,
                      const engine::Vector3& finalScale) {
    engine::Transform* t = part.get();
    if (!t) {
        engine::Log::Error("CharacterEvolve: {} is not set", what);
        return {};
    }
    return Punch(*t, kPartPunch).OnComplete([part, finalScale] {
        if (engine::Transform* p = part.get()) p->SetLocalScale(finalScale);
    });
}

// Completing lands the previous growth on its final scale before the next one starts.
void CompleteRunning(engine::Tween& a, engine::Tween& b) {
    a.Kill(true);
    b.Kill(true);
}

}  // namespace

void CharacterEvolve::Start() {
    _upgradeSize = kSizeStep;
    if (engine::Transform* lower = lowerBody.get())
        originalLowerbody = lower->localScale();
    else
        engine::Log::Error("CharacterEvolve: lowerBody is not set");
}

void CharacterEvolve::ScaleLeg() {
    CompleteRunning(tw1, tw2);
    if (engine::Transform* lower = lowerBody.get()) {
        engine::Vector3 p = lower->localPosition();
        p.y += kLegRaise;
        lower->SetLocalPosition(p);
    }
    tw1 = PunchTo(rightLeg, "rightLeg", kLimbScale);
    tw2 = PunchTo(leftLeg, "leftLeg", kLimbScale);
}

void CharacterEvolve::ScaleArm() {
    CompleteRunning(tw1, tw2);
    tw1 = PunchTo(rightArm, "rightArm", kLimbScale);
    tw2 = PunchTo(leftArm, "leftArm", kLimbScale);
}

void CharacterEvolve::ScaleBody() {
    CompleteRunning(tw1, tw2);
    tw1 = PunchTo(body, "body", kBodyScale);
}

void CharacterEvolve::ScaleAll() {
    CompleteRunning(tw1, tw2);
    engine::Transform* lower = lowerBody.get();
    if (!lower) {
        engine::Log::Error("CharacterEvolve: lowerBody is not set");
        return;
    }
    // The step is taken when the punch ends, so a quick second call (which completes this
    // one first) still compounds on top of it.
    engine::Ref<CharacterEvolve> self(this);
    tw1 = Punch(*lower, originalLowerbody * 0.3f).OnComplete([self] {
        CharacterEvolve* evolve = self.get();
        if (!evolve) return;
        if (engine::Transform* t = evolve->lowerBody.get())
            t->SetLocalScale(evolve->originalLowerbody * evolve->_upgradeSize);
        evolve->_upgradeSize *= kSizeStep;
    });
}

}  // namespace ovorun
