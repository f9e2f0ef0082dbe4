#pragma once
// The built-in shapes at the reference engine's unit sizes, each built once per
// process and then shared (treat them as read-only; MeshFilter::mesh() gives a
// renderer its own copy to edit). All are centred on the origin:
//   Cube      1 x 1 x 1, every face with its own four vertices (flat normals)
//   Sphere    diameter 1, `segments` around and segments / 2 from pole to pole
//   Capsule   height 2 along Y, radius 0.5
//   Cylinder  height 2 along Y, radius 0.5, flat caps with their own vertices
//   Plane     10 x 10 on XZ facing up, 10 x 10 cells
//   Quad      1 x 1 on XY facing -Z (towards a camera looking forward)
// Main thread only.

#include <memory>

#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Sphere(int segments = 24);  // at least 4
    static std::shared_ptr<Mesh> Capsule(int segments = 24);
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);  // at least 3
    static std::shared_ptr<Mesh> Plane();
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace engine
