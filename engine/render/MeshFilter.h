#pragma once
// Holds the mesh a MeshRenderer on the same object draws.

#include <memory>

#include "engine/object/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> mesh) : mesh_(std::move(mesh)) {}

    // The mesh as assigned, possibly shared with other filters (a built-in shape).
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // A mesh this filter owns, safe to edit: the first call copies the shared one
    // (or makes an empty one when there is none); later calls return that copy
    // until another mesh is assigned.
    const std::shared_ptr<Mesh>& mesh();

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace engine
