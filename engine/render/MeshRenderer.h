#pragma once
// Draws the mesh of the MeshFilter on the same object, submesh i with material
// i (a submesh without a material is drawn with the backend's fallback).
// Culling: the object's layer (GameObject::layer, named in engine/object/
// Layers.h) must be in the camera's culling mask; the renderer has no layer of
// its own. Drawn while its object is active and it is enabled.
//
// sharedMaterial is the material as assigned, possibly shared: editing it
// changes every renderer using it. material() is this renderer's own copy: the
// first call clones the shared material in its slot and later calls return the
// same copy, until a shared material is assigned again.

#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ObjectMemory.h"
#include "engine/render/Material.h"
#include "engine/render/RenderWorld.h"

namespace engine {

enum class ShadowCastingMode { Off, On };

class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material);

    // First slot; null when there is none.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const ObjectVector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot `slot` alone (the slots grow to reach it); allocates nothing for a slot that exists,
    // so a look can be switched in the middle of a run.
    void SetSharedMaterial(size_t slot, std::shared_ptr<Material> material);

    // This renderer's own copy of the first slot (a default lit material when
    // there is none), and of every slot.
    const std::shared_ptr<Material>& material();
    const ObjectVector<std::shared_ptr<Material>>& materials();

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Instance(size_t slot);

    // Recycled with the renderer: a scene reload rebuilds hundreds of them.
    ObjectVector<std::shared_ptr<Material>> materials_;
    ObjectVector<bool> instanced_;  // per slot: holds this renderer's own copy
    RenderSlot slot_;
};

}  // namespace engine
