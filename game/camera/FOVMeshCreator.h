#pragma once
// A flat fan in the object's horizontal plane showing a field of view: Radius
// long, spanning ±angle degrees around the object's forward axis, cut into
// whole `segments` triangles that face up. Built at start and on BuildMesh().

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ovorun {

class FOVMeshCreator final : public engine::Component {
public:
    std::shared_ptr<engine::Mesh> myMesh;
    float Radius = 5.0f;
    float angle = 30.0f;     // half the opening, degrees
    float segments = 10.0f;  // triangles in the fan; the whole part is used, at least 1
    float segmentAngle = 0.0f;
    std::vector<engine::Vector3> verts;
    std::vector<engine::Vector3> normals;
    std::vector<uint32_t> triangles;
    std::vector<engine::Vector2> uvs;
    float actualAngle = 0.0f;
    std::shared_ptr<engine::Material> mat;

    // Rebuilds the fan from Radius, angle and segments.
    void BuildMesh();

    void Start() override;
};

}  // namespace ovorun
