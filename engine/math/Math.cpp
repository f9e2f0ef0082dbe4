/*
 * Implements vector, rotation and scalar helpers as free functions without shared state. Angles
 * enter and leave in degrees and are converted to radians only around the trigonometric calls. The
 * rotation code builds on the vector code and uses the zero vector from Vec3::Normalized as its
 * sign of a missing direction. Most interpolation goes through Clamp01, and SmoothDamp alone
 * writes to an argument, the velocity its caller keeps between calls.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace Vec3 {
float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    // Vectors of length 1e-5 or less become exactly zero, which avoids a division by almost
    // nothing and lets AngleAxis and LookRotation compare with zero.
    return m > 1e-5f ? v / m : zero;
}
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = Magnitude(d);
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float m = Magnitude(v);
    return m > maxLength && m > 0.0f ? v / m * maxLength : v;
}
float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sqr = SqrMagnitude(n);
    if (sqr < Mathf::Epsilon) return v;
    // Dividing by the squared length means n need not be a unit vector: v = (1,2,0) and n =
    // (0,2,0) give 4 / 4 = 1, so the result is (1,0,0).
    return v - n * (Dot(v, n) / sqr);
}
bool Approximately(const Vector3& a, const Vector3& b, float tolerance) { return Distance(a, b) <= tolerance; }
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalized(axis);
    if (n == Vec3::zero) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first, so the order is z, x, y. EulerAngles depends on this order.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

// For R = Ry * Rx * Rz the matrix entries give: m12 = -sin x, m02 / m22 = tan y,
// m10 / m11 = tan z (row, column).
Vector3 EulerAngles(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // GLM matrices are indexed by column first; this lets the code below use row, column.
    auto at = [&](int row, int col) { return m[col][row]; };
    float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // With x near 90 or 270 degrees, y and z turn about the same line and only their
        // combination can be recovered. All of it goes into y: Euler(90, 50, 20) reads back as
        // about (90, 30, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float d = radians * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) d += 360.0f;
        // Adding 360 to a tiny negative angle can round to 360 itself, so values this close become
        // 0 and the result stays below 360.
        if (d >= 360.0f - 1e-4f) d = 0.0f;
        return d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalized(forward);
    if (f == Vec3::zero) return identity;
    Vector3 r = Vec3::Cross(up, f);
    if (Vec3::SqrMagnitude(r) < 1e-10f) {
        // Forward parallel to up: any right-angle will do; pick one that is stable.
        r = Vec3::Cross(std::abs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
    }
    r = Vec3::Normalized(r);
    Vector3 u = Vec3::Cross(f, r);
    // The columns are the images of X, Y and Z. r and f are perpendicular unit vectors, so u needs
    // no normalising.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    Quaternion bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(a * (1.0f - t) + bb * t);
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The absolute value treats q and -q as equal. Near 1 acos magnifies rounding errors, so
    // differences below about 0.16 degrees count as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // Rotations 90 degrees apart with a limit of 30 give t = 1/3. The zero check above prevents a
    // division by zero.
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}
bool Approximately(const Quaternion& a, const Quaternion& b, float toleranceDegrees) {
    return Angle(a, b) <= toleranceDegrees;
}
}  // namespace Quat

namespace Mathf {
float Clamp(float v, float min, float max) { return v < min ? min : (v > max ? max : v); }
int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
// floor rounds downwards, so negative input wraps as well: Repeat(-30, 360) is 330. The clamp
// catches rounding at the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // PingPong(7, 5) repeats over 10, stays 7, and gives 5 - 2 = 3.
    return length - std::abs(t - length);
}
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    // From 350 to 10 the difference -340 repeats to 20; from 10 to 350 it is 340, which becomes
    // -20.
    return d > 180.0f ? d - 360.0f : d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Critically damped spring, second-order approximation of exp.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits the distance the spring sees, and so its speed. The target is then shifted to match,
    // while `original` keeps the real one for the overshoot test.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;
    // True when the step has passed the real target from either side; the result then lands on it
    // and the velocity becomes 0.
    if ((original - current > 0.0f) == (result > original)) {
        result = original;
        velocity = (result - original) / std::max(deltaTime, 1e-6f);
    }
    return result;
}
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
bool Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000; the tiny floor lets 0 equal 0
    // under the strict comparison.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}
}  // namespace Mathf

}  // namespace engine
