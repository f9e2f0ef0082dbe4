/*
 * Builds a flat fan in the object's local XZ plane, opening around +Z, and puts it into the
 * object's mesh filter. Start makes sure that a filter and a renderer exist and then calls
 * BuildMesh, which clears and refills the mesh from the current angle, radius and segment count.
 */
#include "game/camera/FOVMeshCreator.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace ovorun {

void FOVMeshCreator::Start() {
    engine::GameObject& object = gameObject();
    engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) filter = &object.AddComponent<engine::MeshFilter>();
    if (!object.GetComponent<engine::MeshRenderer>()) object.AddComponent<engine::MeshRenderer>(mat);
    myMesh = filter->mesh();
    // Nothing else asks for the fan, so it is drawn from the start.
    BuildMesh();
}

void FOVMeshCreator::BuildMesh() {
    engine::GameObject& object = gameObject();
    engine::MeshFilter* filter = object.GetComponent<engine::MeshFilter>();
    if (!filter) filter = &object.AddComponent<engine::MeshFilter>();
    // Takes the filter's mesh again if it was swapped since the last build; otherwise the fan
    // would go into a mesh that is no longer drawn.
    if (!myMesh || filter->sharedMesh() != myMesh) myMesh = filter->mesh();
    myMesh->Clear();

    int count = static_cast<int>(segments);
    // At least one segment is needed, because the count divides the opening angle below.
    if (count < 1) {
        engine::Log::Warning("[FOVMeshCreator] {} segments on '{}'; drawing 1", segments, object.name());
        count = 1;
    }
    // The angle is half the opening. With 30 degrees and 4 segments the fan starts at 60, steps by
    // 15 and ends at 120, centred on 90, which is +Z.
    actualAngle = 90.0f - angle;
    segmentAngle = 2.0f * angle / static_cast<float>(count);

    // Segments share no vertices, so 4 segments take 12 vertices and as many triangle indexes.
    const size_t vertexCount = static_cast<size_t>(count) * 3;
    verts.assign(vertexCount, engine::Vector3{0.0f});
    normals.assign(vertexCount, engine::Vec3::up);
    triangles.assign(vertexCount, 0);
    uvs.assign(vertexCount, engine::Vector2{0.0f});

    const auto rim = [this](float degrees) {
        const float a = degrees * engine::Mathf::Deg2Rad;
        return engine::Vector3{std::cos(a) * Radius, 0.0f, std::sin(a) * Radius};
    };
    for (int t = 0; t < count; ++t) {
        const size_t i = static_cast<size_t>(t) * 3;
        const float a = actualAngle + static_cast<float>(t) * segmentAngle;
        verts[i] = engine::Vector3{0.0f};
        verts[i + 1] = rim(a);
        verts[i + 2] = rim(a + segmentAngle);
        // Origin, far edge, near edge: clockwise seen from above, so the fan faces up.
        triangles[i] = static_cast<uint32_t>(i);
        triangles[i + 1] = static_cast<uint32_t>(i + 2);
        triangles[i + 2] = static_cast<uint32_t>(i + 1);
    }
    // Texture coordinates are the local x and z, not scaled to 0..1, so a larger radius spans more
    // of the texture instead of stretching it.
    for (size_t v = 0; v < vertexCount; ++v) uvs[v] = engine::Vector2{verts[v].x, verts[v].z};

    myMesh->SetVertices(std::span<const engine::Vector3>(verts));
    myMesh->SetNormals(std::span<const engine::Vector3>(normals));
    myMesh->SetUV(std::span<const engine::Vector2>(uvs));
    myMesh->SetTriangles(std::span<const uint32_t>(triangles));
}

}  // namespace ovorun
