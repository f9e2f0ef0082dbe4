/*
 * Gathers the road blocks, measures the road and swaps materials on renderers found by child
 * position. Awake fills the block list and registers the map as the RoadSkin service; LoadMap then
 * walks that list, so it reaches only blocks gathered by that time. OnDestroy withdraws the
 * service. Missing scene parts are skipped or logged, and the rest is still skinned.
 */
#include "game/level/map/Map.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/math/Math.h"
#include "engine/object/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace ovorun {
namespace {

// The renderer at a path of child ordinals below `root`, or null when the scene lacks it.
engine::MeshRenderer* RendererAt(const engine::GameObject& root, std::initializer_list<int> path) {
    const engine::Transform* at = &root.transform();
    for (int index : path) {
        // A path stops at the first level with too few children: {1, 0, 0} on a block with a
        // single child gives null at once, because ordinal 1 needs two.
        if (index >= at->childCount()) return nullptr;
        at = &at->GetChild(index);
    }
    return at->gameObject().GetComponent<engine::MeshRenderer>();
}

void Skin(const engine::GameObject& root, std::initializer_list<int> path,
          const std::shared_ptr<engine::Material>& material) {
    if (engine::MeshRenderer* renderer = RendererAt(root, path)) {
        // Assigns the shared material itself, so the pieces given one skin refer to a single
        // material object.
        renderer->SetSharedMaterial(material);
        return;
    }
    engine::Log::Warning("Map: '{}' has no renderer where its skin goes; it keeps its look.", root.name());
}

void SkinBothHalves(const engine::Ref<engine::GameObject>& piece,
                    const std::shared_ptr<engine::Material>& material) {
    const engine::GameObject* go = piece.get();
    // An unset or destroyed piece is passed over silently; only a live piece lacking a renderer is
    // logged.
    if (!go) return;
    Skin(*go, {0, 0, 0}, material);
    Skin(*go, {1, 0, 0}, material);
}

}  // namespace

void Map::Awake() {
    Singleton<Map>::Awake();
    if (IsDestroying()) return;  // a reloaded scene's copy: the first map stays the road

    // Comes after the duplicate check, so a copy about to be destroyed never takes the service
    // over from the first map.
    engine::Engine::Current().Provide<RoadSkin>(this);

    roads.clear();
    for (engine::Transform* child : transform().children())
        if (child->gameObject().CompareTag("Road")) roads.emplace_back(child->gameObject());

    const engine::GameObject* start = startPoint.get();
    const engine::GameObject* end = endPoint.get();
    if (!start || !end) {
        engine::Log::Warning("Map '{}': the start or end marker is not set; the road length is 0.",
                             gameObject().name());
        // Only the length is lost here: the blocks are already gathered and the service is
        // offered, so skins still work.
        mapLength = 0.0f;
        return;
    }
    mapLength = engine::Vec3::Distance(start->transform().position(), end->transform().position());
}

void Map::OnDestroy() {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& engine = engine::Engine::Current();
    // Clears the service only while it still points at this map. A duplicate that left Awake early
    // never provided it, and its destruction must not take the surviving map's entry away.
    if (engine.Service<RoadSkin>() == static_cast<RoadSkin*>(this)) engine.Provide<RoadSkin>(nullptr);
}

int Map::SkinCount() const {
    // With 4 road, 3 module and 5 bridge materials this gives 3, so skins 0 to 2 are the ones
    // LoadMap accepts.
    return static_cast<int>(std::min({roadMats.size(), moduleMats.size(), bridgeMats.size()}));
}

void Map::LoadMap(int n) {
    const auto has = [n](const std::vector<std::shared_ptr<engine::Material>>& list) {
        return n >= 0 && n < static_cast<int>(list.size());
    };
    // All three lists are checked before anything is assigned, so the road never ends up with a
    // mix of two skins.
    if (!has(roadMats) || !has(moduleMats) || !has(bridgeMats)) {
        engine::Log::Warning(
            "Map: there is no skin {} (road, module and bridge materials: {}, {}, {}); the look stays.", n,
            roadMats.size(), moduleMats.size(), bridgeMats.size());
        return;
    }
    _mainMat = roadMats[n];
    _moduleMat = moduleMats[n];
    _bridgeMat = bridgeMats[n];

    for (const engine::Ref<engine::GameObject>& block : roads) SkinBothHalves(block, _mainMat);
    if (const engine::GameObject* piece = module.get()) Skin(*piece, {0, 0}, _moduleMat);
    SkinBothHalves(moduleA1, _bridgeMat);
    SkinBothHalves(moduleA2, _bridgeMat);
}

}  // namespace ovorun
