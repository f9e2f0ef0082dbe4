/*
 * Resolves a material to the GL texture its draws bind, and reuses the answer until the material
 * changes or dies. Entries are keyed by address, so the weak owner tells a living material from a
 * new one at a reused address.
 */
#include "engine/render/gl/GlMaterialCache.h"

#include "engine/render/Material.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {

const GlMaterial& GlMaterialCache::Get(const std::shared_ptr<Material>& material, GlTextures& textures,
                                       RenderStats& stats) {
    GlMaterial& entry = entries_[material.get()];
    if (entry.texture != 0 && entry.version == material->version() && !entry.owner.expired()) return entry;
    // An edited material keeps its serial, and so its place in the sort; a new one takes the next.
    if (entry.serial == 0 || entry.owner.expired()) entry.serial = nextSerial_++;
    entry.owner = material;
    entry.version = material->version();
    entry.texture = 0;
    if (!material->mainTexture().empty()) entry.texture = textures.Find(material->mainTexture(), stats);
    entry.textured = entry.texture != 0;
    if (!entry.textured) entry.texture = textures.White(stats);
    return entry;
}

void GlMaterialCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired())
            it = entries_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine
