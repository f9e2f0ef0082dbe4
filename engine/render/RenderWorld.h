#pragma once
// Internal: what one engine has to draw. Renderers, lights, particle systems
// and labels add themselves here while they are active and enabled, so the
// render module walks exactly the visible set each frame without searching
// scenes. Created with the engine's first render component (or render module)
// and kept as an engine service; the render settings live here too.

#include <cassert>
#include <vector>

#include "engine/render/RenderSettings.h"

namespace engine {

class Engine;
class MeshRenderer;
class Light;
class ParticleSystem;
class TextMesh;
class RenderWorld;

// Where a component sits in its world's list; kept up to date by the list.
struct RenderSlot {
    RenderWorld* world = nullptr;
    int index = -1;
};

template <typename T>
class RenderList {
public:
    // Room for a level's worth, so that an effect enabled mid-run allocates nothing.
    RenderList() { entries_.reserve(512); }

    int size() const { return static_cast<int>(entries_.size()); }
    T& operator[](int i) const { return *entries_[static_cast<size_t>(i)].item; }

    void Add(T& item, RenderSlot& slot) {
        assert(slot.index < 0 && "already listed");
        slot.index = size();
        entries_.push_back({&item, &slot});
    }
    // Swap-removes: the last entry takes the freed place.
    void Remove(RenderSlot& slot) {
        if (slot.index < 0) return;
        const auto i = static_cast<size_t>(slot.index);
        entries_[i] = entries_.back();
        entries_[i].slot->index = slot.index;
        entries_.pop_back();
        slot.index = -1;
    }

private:
    struct Entry {
        T* item;
        RenderSlot* slot;
    };
    std::vector<Entry> entries_;
};

class RenderWorld {
public:
    // The engine's world, created on first use.
    static RenderWorld& Of(Engine& engine);

    RenderList<MeshRenderer> renderers;
    RenderList<Light> lights;
    RenderList<ParticleSystem> particleSystems;
    RenderList<TextMesh> texts;
    RenderSettings settings;
    int environmentRefreshes = 0;
};

// Components call these from OnEnable / OnDisable. An object being destroyed
// never joins: freeing a child detaches it, which can enable it once more.
template <typename T>
void JoinRenderWorld(RenderList<T> RenderWorld::*list, T& item, RenderSlot& slot, Engine& engine) {
    if (item.IsDestroying() || slot.world) return;
    RenderWorld& world = RenderWorld::Of(engine);
    slot.world = &world;
    (world.*list).Add(item, slot);
}
template <typename T>
void LeaveRenderWorld(RenderList<T> RenderWorld::*list, RenderSlot& slot) {
    if (!slot.world) return;
    (slot.world->*list).Remove(slot);
    slot.world = nullptr;
}

}  // namespace engine
