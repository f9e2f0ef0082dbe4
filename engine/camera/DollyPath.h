#pragma once
// A track for a dolly cart: waypoints in this object's local space, joined by
// straight lines or by a smooth curve through every waypoint (Catmull-Rom),
// optionally closed into a loop. Positions along it are distances in local
// units from the first waypoint (the path object is expected to be unscaled).
// Changing the waypoints rebuilds a distance table: set-up work, not per frame.

#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"

namespace engine {

enum class PathInterpolation { Linear, Smooth };

class DollyPath final : public Component {
public:
    DollyPath() = default;
    explicit DollyPath(std::vector<Vector3> waypoints, bool looped = false,
                       PathInterpolation interpolation = PathInterpolation::Linear);

    void SetWaypoints(std::vector<Vector3> localPoints);
    const std::vector<Vector3>& waypoints() const { return waypoints_; }
    void SetLooped(bool looped);
    bool looped() const { return looped_; }
    void SetInterpolation(PathInterpolation interpolation);
    PathInterpolation interpolation() const { return interpolation_; }

    // Length of the whole path; a loop includes the stretch back to the start.
    float PathLength() const { return distances_.empty() ? 0.0f : distances_.back(); }
    // A distance brought onto the path: wrapped on a loop, else clamped to [0, PathLength].
    float StandardizeDistance(float distance) const;

    // Points and directions at a distance along the path (standardized first).
    Vector3 EvaluateLocalPosition(float distance) const;
    Vector3 EvaluatePosition(float distance) const;  // world
    Vector3 EvaluateTangent(float distance) const;   // world, unit length
    // Facing along the path, world up.
    Quaternion EvaluateOrientation(float distance) const;

private:
    int SegmentCount() const;
    int SamplesPerSegment() const { return interpolation_ == PathInterpolation::Smooth ? 16 : 1; }
    Vector3 ControlPoint(int index) const;
    Vector3 PointOnSegment(int segment, float t) const;
    Vector3 TangentOnSegment(int segment, float t) const;
    // The segment and its parameter in [0, 1] at a distance already on the path.
    void Locate(float distance, int& segment, float& t) const;
    void Rebuild();

    std::vector<Vector3> waypoints_;
    bool looped_ = false;
    PathInterpolation interpolation_ = PathInterpolation::Linear;
    // Distance from the start at each sample point: samples per segment × segments + 1.
    std::vector<float> distances_;
};

}  // namespace engine
