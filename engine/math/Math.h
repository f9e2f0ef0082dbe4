#pragma once
// Vectors, rotations and scalar helpers with the engine's conventions: X right,
// Y up, Z forward, angles in degrees, Euler angles applied Z, then X, then Y.
// The numbers are ordinary GLM values; only the conventions live here.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
float Distance(const Vector3& a, const Vector3& b);
Vector3 Normalized(const Vector3& v);  // zero stays zero
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to [0, 1]
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
float Angle(const Vector3& from, const Vector3& to);  // unsigned, degrees
Vector3 Scale(const Vector3& a, const Vector3& b);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
bool Approximately(const Vector3& a, const Vector3& b, float tolerance = 1e-4f);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation applying z about forward, then x about right, then y about up.
Quaternion Euler(float x, float y, float z);
Quaternion Euler(const Vector3& degrees);
// Inverse of Euler, each angle in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // t clamped
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Quaternion Inverse(const Quaternion& q);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
bool Approximately(const Quaternion& a, const Quaternion& b, float toleranceDegrees = 0.01f);
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

float Clamp(float v, float min, float max);
int Clamp(int v, int min, int max);
float Clamp01(float v);
float Lerp(float a, float b, float t);  // t clamped
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);  // clamped; 0 when a == b
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);  // shortest signed difference, degrees
float LerpAngle(float a, float b, float t);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
float Sign(float v);  // 1 for v >= 0, like the reference engine
bool Approximately(float a, float b);
}  // namespace Mathf

}  // namespace engine
