#pragma once
// Small models written as lists of simple parts (a sphere here, a cone there),
// baked into one mesh per moving piece with one submesh per paint, so a model
// of twenty parts costs a few draw calls rather than twenty renderers. Every
// form fills a unit box centred on the origin before the part's size, turn
// and place are applied:
//   Sphere, Cube, Cylinder, Capsule   the engine's shapes, squeezed to the box
//   Cone    base at y = -0.5, apex at y = +0.5
//   Dome    half a ball: flat base at y = -0.5, top at y = +0.5
//   Torus   a ring in XZ whose tube is a fifth of its width
//   Gem     an octahedron, flat-faced
//   Slab    `outline` (a simple polygon in XY) extruded through z -0.5..0.5
// Main thread only.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Mesh;
}

namespace ovorun::content {

enum class Form { Sphere, Cube, Cylinder, Capsule, Cone, Dome, Torus, Gem, Slab };

struct Part {
    Form form = Form::Sphere;
    int paint = 0;                     // the caller's paint number
    engine::Vector3 position{0.0f};    // the box's centre
    engine::Vector3 size{1.0f};        // the box's width, height and depth
    engine::Vector3 rotation{0.0f};    // degrees, the engine's Euler order, about the centre
    std::vector<engine::Vector2> outline;  // Slab only, in units of size.x and size.y
};

struct BakedMesh {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<int> paints;  // the paint of each submesh
};

// `mirror` reflects the parts through x = 0 (a right wing from a left one).
BakedMesh Bake(std::string name, std::span<const Part> parts, bool mirror = false);

}  // namespace ovorun::content
