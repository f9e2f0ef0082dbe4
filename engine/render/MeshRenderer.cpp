/*
 * Keeps a renderer's material slots and clones a shared material only when a caller asks for a
 * private copy. materials_ and instanced_ stay the same length, and assigning a material clears
 * its slot's flag, so the next material() or materials() call clones again. Enabling and disabling
 * enter and remove the renderer in the render world.
 */
#include "engine/render/MeshRenderer.h"

#include <iterator>

#include "engine/core/Engine.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // Gives the returned reference something lasting to point at when there are no slots.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_[0];
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        instanced_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        instanced_[0] = false;
    }
}

void MeshRenderer::SetSharedMaterial(size_t slot, std::shared_ptr<Material> material) {
    while (materials_.size() <= slot) {
        materials_.push_back(nullptr);
        instanced_.push_back(false);
    }
    materials_[slot] = std::move(material);
    instanced_[slot] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_.assign(std::make_move_iterator(materials.begin()), std::make_move_iterator(materials.end()));
    instanced_.assign(materials_.size(), false);
}

// The slot must exist. The flag prevents a second clone, which would lose edits made to the first.
void MeshRenderer::Instance(size_t slot) {
    if (instanced_[slot]) return;
    std::shared_ptr<Material>& m = materials_[slot];
    if (m) {
        m = std::make_shared<Material>(*m);
        m->SetName(m->name() + " (Instance)");
    } else {
        m = std::make_shared<Material>("Default-Material (Instance)");
    }
    instanced_[slot] = true;
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    // Instance needs a slot to fill; materials() adds none, so with no slots it returns an empty
    // list.
    if (materials_.empty()) SetSharedMaterial(nullptr);
    Instance(0);
    return materials_[0];
}

const ObjectVector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) Instance(i);
    return materials_;
}

void MeshRenderer::OnEnable() {
    JoinRenderWorld(&RenderWorld::renderers, *this, slot_, Engine::Current());
}

void MeshRenderer::OnDisable() {
    LeaveRenderWorld(&RenderWorld::renderers, slot_);
}

}  // namespace engine
