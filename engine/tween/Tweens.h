#pragma once
// The front door of the tween system: creates tweens in the current engine and
// finds or kills them by target or id. Shortcuts for transforms (moves,
// rotations, scales, punches) live in TransformTweens.h.
//
// Any property becomes tweenable as a thin wrapper over To with a target. The
// target makes it safe for the getter and setter to capture the object by
// reference: once it is freed the tween ends quietly before they would run.
// A UI fade, for example:
//
//     inline Tween DOFade(CanvasGroup& group, float endAlpha, float duration) {
//         return Tweens::To([&group] { return group.alpha(); },
//                           [&group](float a) { group.SetAlpha(a); }, endAlpha, duration)
//             .SetTarget(group);
//     }
//
// Image fill and camera field of view are the same shape.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/object/Object.h"
#include "engine/tween/PropertyValue.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Tweens {
public:
    // Tweens the value behind getter / setter from its value at start to endValue.
    // T (float, Vector2, Vector3, Vector4 colour, Quaternion) is taken from endValue.
    template <Tweenable T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, const T& endValue, float duration) {
        return Add(std::make_unique<PropertyValue<T>>(std::move(getter), std::move(setter), endValue),
                   duration);
    }

    // A tween of a custom kind of value.
    static Tween Add(std::unique_ptr<TweenValue> value, float duration);

    // Each returns how many tweens it killed.
    static int Kill(const Object& target, bool complete = false);
    static int Kill(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);

    // True while a live, not yet completed tween has that target / id (paused ones count).
    static bool IsTweening(const Object& target);
    static bool IsTweening(const TweenId& id);
    // Live tweens neither paused nor complete (waiting out a delay counts as playing).
    static int PlayingCount();
};

}  // namespace engine
