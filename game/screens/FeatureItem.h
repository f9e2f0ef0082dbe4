#pragma once
// A small element of the run's HUD that slides in before the run and out when
// it starts, and out and back in around a visit to the egg island. Sliding out
// moves it off its place by `outOffset` and deactivates it after 1 s; sliding
// in activates it and brings it back. Listens from its first activation on.

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/EventParam.h"

namespace ovorun {

class FeatureItem : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kHideAfterSeconds = 1.0f;

    // Template data: where the element goes when it slides out, from its place.
    engine::Vector2 outOffset{0.0f, 420.0f};

    bool isOut = false;  // the egg island's toggle
    // The animation flag "In": true while the element is in (or going in).
    bool In() const { return in_; }

    void AnimIn();
    void AnimOut();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStateChanged(const EventParam& param);
    void GotoViewEggHandler(const EventParam& param);
    void Slide(bool in);

    engine::Vector2 inPosition_{0.0f};
    bool in_ = false;
    engine::Tween slide_;
};

}  // namespace ovorun
