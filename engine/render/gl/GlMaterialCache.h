#pragma once
// Internal to the GL backend: what draws derive from a Material (its texture
// resolved from the asset name), keyed by the Material and holding it weakly,
// so texture names are looked up only when a material is new or edited.

#include "engine/render/gl/Gl.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Material;
class GlTextures;
struct RenderStats;

struct GlMaterial {
    std::weak_ptr<Material> owner;
    uint64_t version = 0;
    GLuint texture = 0;  // the white texture when untextured
    bool textured = false;
    // Given in the order materials are first drawn, so a sort by it is the same
    // on every run (an address would not be).
    uint64_t serial = 0;
};

class GlMaterialCache {
public:
    const GlMaterial& Get(const std::shared_ptr<Material>& material, GlTextures& textures,
                          RenderStats& stats);
    void Sweep();
    size_t size() const { return entries_.size(); }

private:
    std::unordered_map<const Material*, GlMaterial> entries_;
    uint64_t nextSerial_ = 1;
};

}  // namespace engine
