/*
 * Turns a distance into a point, tangent or facing on a path through waypoints. The constructor
 * with waypoints and the setters rebuild a table of cumulative straight-line lengths between
 * sample points. Evaluation standardizes the distance, finds its segment and parameter from that
 * table, then computes the curve there in local space before the transform takes it to world
 * space. With fewer than two waypoints the table stays empty.
 */
#include "engine/camera/DollyPath.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"

namespace engine {

DollyPath::DollyPath(std::vector<Vector3> waypoints, bool looped, PathInterpolation interpolation)
    : waypoints_(std::move(waypoints)), looped_(looped), interpolation_(interpolation) {
    Rebuild();
}

void DollyPath::SetWaypoints(std::vector<Vector3> localPoints) {
    waypoints_ = std::move(localPoints);
    Rebuild();
}

void DollyPath::SetLooped(bool looped) {
    looped_ = looped;
    Rebuild();
}

void DollyPath::SetInterpolation(PathInterpolation interpolation) {
    interpolation_ = interpolation;
    Rebuild();
}

int DollyPath::SegmentCount() const {
    int n = static_cast<int>(waypoints_.size());
    if (n < 2) return 0;
    return looped_ ? n : n - 1;
}

Vector3 DollyPath::ControlPoint(int index) const {
    int n = static_cast<int>(waypoints_.size());
    // Adding n before the second remainder handles negative indices: with 4 waypoints, -1 gives 3
    // and 4 gives 0.
    if (looped_) return waypoints_[((index % n) + n) % n];
    // Past an open end, mirror the last stretch so the curve leaves the end waypoint straight.
    if (index < 0) return 2.0f * waypoints_[0] - waypoints_[1];
    if (index >= n) return 2.0f * waypoints_[n - 1] - waypoints_[n - 2];
    return waypoints_[index];
}

Vector3 DollyPath::PointOnSegment(int segment, float t) const {
    Vector3 p1 = ControlPoint(segment), p2 = ControlPoint(segment + 1);
    if (interpolation_ == PathInterpolation::Linear) return p1 + (p2 - p1) * t;
    Vector3 p0 = ControlPoint(segment - 1), p3 = ControlPoint(segment + 2);
    float t2 = t * t, t3 = t2 * t;
    // Gives p1 at t = 0 and p2 at t = 1, so neighbouring segments meet at their shared waypoint.
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

Vector3 DollyPath::TangentOnSegment(int segment, float t) const {
    Vector3 p1 = ControlPoint(segment), p2 = ControlPoint(segment + 1);
    if (interpolation_ == PathInterpolation::Linear) return p2 - p1;
    Vector3 p0 = ControlPoint(segment - 1), p3 = ControlPoint(segment + 2);
    // Derivative by t of the cubic in PointOnSegment; its length varies, so EvaluateTangent
    // normalizes it.
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t);
}

void DollyPath::Rebuild() {
    distances_.clear();
    int segments = SegmentCount();
    if (segments == 0) return;
    int perSegment = SamplesPerSegment();
    distances_.reserve(static_cast<size_t>(segments * perSegment + 1));
    distances_.push_back(0.0f);
    Vector3 last = PointOnSegment(0, 0.0f);
    for (int s = 0; s < segments; ++s) {
        // Starts at 1 because a segment's first point is already the previous entry in the table.
        for (int k = 1; k <= perSegment; ++k) {
            Vector3 p = PointOnSegment(s, static_cast<float>(k) / static_cast<float>(perSegment));
            distances_.push_back(distances_.back() + Vec3::Distance(last, p));
            last = p;
        }
    }
}

float DollyPath::StandardizeDistance(float distance) const {
    float length = PathLength();
    // Returning here also keeps a zero length out of fmod, which would yield NaN.
    if (length <= 0.0f || !std::isfinite(distance)) return 0.0f;
    if (!looped_) return Mathf::Clamp(distance, 0.0f, length);
    float wrapped = std::fmod(distance, length);
    // fmod keeps the sign of its input: on a loop of length 10, -3 stays -3 and becomes 7 here.
    return wrapped < 0.0f ? wrapped + length : wrapped;
}

// Needs at least one segment. For a linear path with table {0, 3, 7}, distance 5 gives upper = 2,
// within = 0.5 and u = 1.5, hence segment 1 at t = 0.5.
void DollyPath::Locate(float distance, int& segment, float& t) const {
    int perSegment = SamplesPerSegment();
    int segments = SegmentCount();
    // The first sample whose distance is beyond ours closes the interval we are in.
    auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    int upper = static_cast<int>(it - distances_.begin());
    // At the full length upper_bound returns the end, so the clamp picks the last interval.
    upper = std::clamp(upper, 1, static_cast<int>(distances_.size()) - 1);
    float d0 = distances_[upper - 1], d1 = distances_[upper];
    // Coincident samples make an interval of zero width, which must not be divided by.
    float within = d1 > d0 ? (distance - d0) / (d1 - d0) : 0.0f;
    float u = (static_cast<float>(upper - 1) + Mathf::Clamp01(within)) / static_cast<float>(perSegment);
    // At the path's end u equals the segment count; the last segment is kept and t becomes 1.
    segment = std::min(static_cast<int>(u), segments - 1);
    t = Mathf::Clamp01(u - static_cast<float>(segment));
}

Vector3 DollyPath::EvaluateLocalPosition(float distance) const {
    if (waypoints_.empty()) return Vec3::zero;
    if (SegmentCount() == 0) return waypoints_[0];
    int segment;
    float t;
    Locate(StandardizeDistance(distance), segment, t);
    return PointOnSegment(segment, t);
}

Vector3 DollyPath::EvaluatePosition(float distance) const {
    return transform().TransformPoint(EvaluateLocalPosition(distance));
}

Vector3 DollyPath::EvaluateTangent(float distance) const {
    if (SegmentCount() == 0) return transform().forward();
    int segment;
    float t;
    Locate(StandardizeDistance(distance), segment, t);
    Vector3 tangent = Vec3::Normalized(transform().TransformDirection(TangentOnSegment(segment, t)));
    // Coincident waypoints can give a zero tangent, which has no direction to face.
    return tangent == Vec3::zero ? transform().forward() : tangent;
}

Quaternion DollyPath::EvaluateOrientation(float distance) const {
    return Quat::LookRotation(EvaluateTangent(distance), Vec3::up);
}

}  // namespace engine
