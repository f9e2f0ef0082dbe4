#pragma once
// The shape of a tween's progress over time: maps elapsed fraction t in [0, 1]
// to eased progress. Every ease is exactly 0 at t = 0 and 1 at t = 1, so tweens
// land exactly on their end values; Back and Elastic overshoot in between.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

// The Back eases' overshoot.
inline constexpr float kBackOvershoot = 1.70158f;

// Eased progress at t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

}  // namespace engine
