/*
 * Builds tweens that read and write a Transform through small getter and setter closures. The
 * public functions choose what to animate and go through the helpers Property, Axis, Euler or
 * Punch, which create the tween and set the transform as its target. The closures hold a bare
 * pointer, so that target is what ties a tween to the life of its object.
 */
#include "engine/tween/TransformTweens.h"

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/PropertyValue.h"
#include "engine/tween/Punch.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Rotation tweened through its Euler angles, so relative turns may exceed 180°.
class EulerRotationValue final : public TweenValue {
public:
    EulerRotationValue(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                       const Vector3& endDegrees)
        : getter_(std::move(getter)), setter_(std::move(setter)), endArg_(endDegrees) {}

    void Begin(bool relative) override {
        // The start is kept as angles and later writes are computed from them, because a
        // quaternion cannot tell 360 degrees from 0 and would lose whole turns.
        start_ = Quat::EulerAngles(getter_());
        if (relative) {
            end_ = start_ + endArg_;
            return;
        }
        // Each end becomes the equivalent angle nearest the start: from 350 to 10 the delta is 20,
        // so the end is 370 and the blend turns forward by 20 instead of back by 340.
        for (int axis = 0; axis < 3; ++axis)
            end_[axis] = start_[axis] + Mathf::DeltaAngle(start_[axis], endArg_[axis]);
    }

    void Apply(float t, int cycle) override {
        // A non-zero cycle moves the whole range by that many changes: 0 to 90 at cycle 2 runs
        // from 180 to 270.
        Vector3 shift = (end_ - start_) * static_cast<float>(cycle);
        setter_(Quat::Euler(tweenmath::Mix(start_ + shift, end_ + shift, t)));
    }

private:
    std::function<Quaternion()> getter_;
    std::function<void(Quaternion)> setter_;
    Vector3 endArg_;
    Vector3 start_{0.0f};
    Vector3 end_{0.0f};
};

// Callers name T explicitly, since it cannot be deduced from a lambda passed as a std::function.
template <Tweenable T>
Tween Property(Transform& t, std::function<T()> getter, std::function<void(T)> setter, const T& end,
               float duration) {
    return Tweens::To<T>(std::move(getter), std::move(setter), end, duration).SetTarget(t);
}

// Tweens one component of a position, in local or world space; axis indexes the vector, with 0 for
// x, 1 for y and 2 for z.
Tween Axis(Transform& t, bool local, int axis, float end, float duration) {
    // Captures of at most 16 bytes, which std::function keeps without allocating.
    struct Reader {
        // With 8-byte pointers, the pointer, the int and the padded bool fill exactly 16 bytes, so
        // another pointer here would pass the limit.
        Transform* p;
        int axis;
        bool local;
        Vector3 operator()() const { return local ? p->localPosition() : p->position(); }
    };
    const Reader read{&t, axis, local};
    return Property<float>(
        t, [read] { return read()[read.axis]; },
        [read](float v) {
            Transform* p = read.p;
            const bool local = read.local;
            const int axis = read.axis;
            // The whole position is read again on each write and only one component replaced, so
            // an X tween and a Y tween can run on the same transform without undoing each other.
            Vector3 pos = read();
            pos[axis] = v;
            if (local)
                p->SetLocalPosition(pos);
            else
                p->SetPosition(pos);
        },
        end, duration);
}

// Builds the value by hand instead of using Property, because a quaternion blend takes the
// shortest arc and could not make a full spin.
Tween Euler(Transform& t, bool local, const Vector3& end, float duration) {
    Transform* p = &t;
    auto value = std::make_unique<EulerRotationValue>(
        [p, local] { return local ? p->localRotation() : p->rotation(); },
        [p, local](Quaternion q) {
            if (local)
                p->SetLocalRotation(q);
            else
                p->SetRotation(q);
        },
        end);
    return Tweens::Add(std::move(value), duration).SetTarget(t);
}

// The ease is set before the tween is returned, so a caller can still replace it by chaining
// SetEase.
Tween Punch(Transform& t, std::unique_ptr<TweenValue> value, float duration) {
    return Tweens::Add(std::move(value), duration).SetTarget(t).SetEase(Ease::Linear);
}

}  // namespace

// The closures run after this call has returned, so they copy the pointer; the transform must stay
// at the same address while the tween lives.
Tween DOMove(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Property<Vector3>(
        t, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}
Tween DOMoveX(Transform& t, float end, float duration) {
    return Axis(t, false, 0, end, duration);
}
Tween DOMoveY(Transform& t, float end, float duration) {
    return Axis(t, false, 1, end, duration);
}
Tween DOMoveZ(Transform& t, float end, float duration) {
    return Axis(t, false, 2, end, duration);
}

Tween DOLocalMove(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Property<Vector3>(
        t, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end, duration);
}
Tween DOLocalMoveX(Transform& t, float end, float duration) {
    return Axis(t, true, 0, end, duration);
}
Tween DOLocalMoveY(Transform& t, float end, float duration) {
    return Axis(t, true, 1, end, duration);
}
Tween DOLocalMoveZ(Transform& t, float end, float duration) {
    return Axis(t, true, 2, end, duration);
}

// An absolute end of 360 on an axis that starts at 0 is a delta of 0 and gives no turn; a full
// spin needs SetRelative.
Tween DORotate(Transform& t, const Vector3& end, float duration) {
    return Euler(t, false, end, duration);
}
Tween DOLocalRotate(Transform& t, const Vector3& end, float duration) {
    return Euler(t, true, end, duration);
}

Tween DORotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    Transform* p = &t;
    return Property<Quaternion>(
        t, [p] { return p->rotation(); }, [p](Quaternion q) { p->SetRotation(q); }, end, duration);
}

Tween DOScale(Transform& t, const Vector3& end, float duration) {
    Transform* p = &t;
    return Property<Vector3>(
        t, [p] { return p->localScale(); }, [p](Vector3 s) { p->SetLocalScale(s); }, end, duration);
}
// The number is copied to all three axes, so a scale of (2, 1, 1) tweened to 1.5 ends at (1.5,
// 1.5, 1.5).
Tween DOScale(Transform& t, float end, float duration) {
    return DOScale(t, Vector3(end), duration);
}
Tween DOLocalScale(Transform& t, const Vector3& end, float duration) {
    return DOScale(t, end, duration);
}
Tween DOLocalScale(Transform& t, float end, float duration) {
    return DOScale(t, Vector3(end), duration);
}

// vibrato and elasticity are passed on as given; PunchWave limits them on each evaluation.
Tween DOPunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Punch(
        t,
        std::make_unique<PunchValue>([p] { return p->localPosition(); },
                                     [p](Vector3 v) { p->SetLocalPosition(v); }, punch, vibrato, elasticity),
        duration);
}

// The punch is added to the scale, not multiplied: a scale of 1 with a punch of 0.2 stays below
// 1.2, as the wave is already fading at its first peak.
Tween DOPunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    Transform* p = &t;
    return Punch(
        t,
        std::make_unique<PunchValue>([p] { return p->localScale(); }, [p](Vector3 s) { p->SetLocalScale(s); },
                                     punch, vibrato, elasticity),
        duration);
}

// Needs its own value type because rotation offsets combine by quaternion product, not by
// addition.
Tween DOPunchRotation(Transform& t, const Vector3& punchDegrees, float duration, int vibrato,
                      float elasticity) {
    Transform* p = &t;
    return Punch(t,
                 std::make_unique<RotationPunchValue>([p] { return p->localRotation(); },
                                                      [p](Quaternion q) { p->SetLocalRotation(q); },
                                                      punchDegrees, vibrato, elasticity),
                 duration);
}

}  // namespace engine
