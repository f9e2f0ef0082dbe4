#pragma once
// A tweened value reached through a getter and a setter: a float, Vector2,
// Vector3, colour (Vector4) or rotation (Quaternion). Numbers blend linearly;
// rotations take the shortest arc, and a relative rotation end is applied in the
// start's own frame (start * offset).

#include <cmath>
#include <concepts>
#include <functional>
#include <utility>

#include "engine/math/Math.h"
#include "engine/tween/TweenValue.h"

namespace engine {

template <typename T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Vector4> || std::same_as<T, Quaternion>;

namespace tweenmath {

// a * (1 - t) + b * t is exact at both ends, unlike a + (b - a) * t.
template <typename T>
T Mix(const T& a, const T& b, float t) {
    return a * (1.0f - t) + b * t;
}

// q raised to a real power: the same axis, n times the angle.
inline Quaternion Power(Quaternion q, float n) {
    if (q.w < 0.0f) q = -q;
    float half = std::acos(std::fmin(q.w, 1.0f));
    float s = std::sin(half);
    if (s < 1e-6f) return Quat::identity;
    Vector3 axis = Vector3(q.x, q.y, q.z) / s;
    return glm::angleAxis(2.0f * half * n, axis);
}

}  // namespace tweenmath

template <Tweenable T>
class PropertyValue final : public TweenValue {
public:
    PropertyValue(std::function<T()> getter, std::function<void(T)> setter, const T& endValue)
        : getter_(std::move(getter)), setter_(std::move(setter)), endArg_(endValue) {}

    void Begin(bool relative) override {
        start_ = getter_();
        if constexpr (std::same_as<T, Quaternion>) {
            end_ = relative ? start_ * endArg_ : endArg_;
        } else {
            end_ = relative ? start_ + endArg_ : endArg_;
        }
    }

    void Apply(float t, int cycle) override { setter_(At(t, cycle)); }

private:
    T At(float t, int cycle) const {
        if constexpr (std::same_as<T, Quaternion>) {
            if (cycle == 0) {
                if (t == 0.0f) return start_;
                if (t == 1.0f) return end_;
                return glm::normalize(glm::slerp(start_, end_, t));
            }
            Quaternion delta = glm::inverse(start_) * end_;
            return glm::normalize(start_ * tweenmath::Power(delta, static_cast<float>(cycle) + t));
        } else {
            if (cycle == 0) return tweenmath::Mix(start_, end_, t);
            T shift = (end_ - start_) * static_cast<float>(cycle);
            return tweenmath::Mix(start_ + shift, end_ + shift, t);
        }
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endArg_;
    T start_{};
    T end_{};
};

}  // namespace engine
