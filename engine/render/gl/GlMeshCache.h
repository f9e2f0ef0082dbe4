#pragma once
// Internal to the GL backend: the GPU copies of meshes, keyed by the Mesh and
// holding it weakly. A mesh is uploaded when first drawn and again after its
// version changes; Sweep frees the copies of meshes that no longer exist.
// Vertices are interleaved: position, normal, uv, colour (missing attributes
// get zero normals, zero uv and white).

#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Mesh;
struct RenderStats;

struct GlMesh {
    struct Range {
        uint32_t first = 0;  // index into the index buffer
        uint32_t count = 0;
    };
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::vector<Range> submeshes;
    // Every triangle's three normals agree (boxes, quads): its light can be worked out per vertex.
    bool flatShaded = false;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU copy of `mesh`, current with its version.
    const GlMesh& Get(const std::shared_ptr<Mesh>& mesh, RenderStats& stats);
    void Sweep();
    size_t size() const { return entries_.size(); }

    // Floats per interleaved vertex.
    static constexpr int kVertexFloats = 12;

private:
    void Upload(const Mesh& mesh, GlMesh& entry);
    static void Free(GlMesh& entry);

    std::unordered_map<const Mesh*, GlMesh> entries_;
    std::vector<float> vertices_;  // upload staging, reused
    std::vector<uint32_t> indices_;
};

}  // namespace engine
