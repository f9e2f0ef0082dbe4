/*
 * Swaps the assigned mesh for a private copy on first editable access, with owned_ recording which
 * one mesh_ holds.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
}

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
    if (!owned_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        owned_ = true;
    }
    return mesh_;
}

}  // namespace engine
