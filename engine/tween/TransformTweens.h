#pragma once
// Tween shortcuts for a Transform. Each targets the transform, so it ends quietly
// with its object and is found by Tweens::Kill / IsTweening(transform).
//
// Moves: world position (DOMove*) or local position (DOLocalMove*).
// Rotations: DORotate / DOLocalRotate take Euler angles in degrees and turn each
// axis the short way; made relative they add the angles as given, so a relative
// (0, 360, 0) is one full spin. DORotateQuaternion slerps the world rotation.
// Scales are always local (a world scale cannot be set directly).
// Punches move the local values, so a punched child stays with its parent; they
// default to the Linear ease since the wave has its own shape (see Punch.h).

#include "engine/math/Math.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween DOMove(Transform& transform, const Vector3& end, float duration);
Tween DOMoveX(Transform& transform, float end, float duration);
Tween DOMoveY(Transform& transform, float end, float duration);
Tween DOMoveZ(Transform& transform, float end, float duration);
Tween DOLocalMove(Transform& transform, const Vector3& end, float duration);
Tween DOLocalMoveX(Transform& transform, float end, float duration);
Tween DOLocalMoveY(Transform& transform, float end, float duration);
Tween DOLocalMoveZ(Transform& transform, float end, float duration);

Tween DORotate(Transform& transform, const Vector3& endEulerDegrees, float duration);
Tween DOLocalRotate(Transform& transform, const Vector3& endEulerDegrees, float duration);
Tween DORotateQuaternion(Transform& transform, const Quaternion& end, float duration);

Tween DOScale(Transform& transform, const Vector3& end, float duration);
Tween DOScale(Transform& transform, float end, float duration);
Tween DOLocalScale(Transform& transform, const Vector3& end, float duration);
Tween DOLocalScale(Transform& transform, float end, float duration);

Tween DOPunchPosition(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f);
Tween DOPunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1.0f);
Tween DOPunchRotation(Transform& transform, const Vector3& punchDegrees, float duration, int vibrato = 10,
                      float elasticity = 1.0f);

}  // namespace engine
