#pragma once
// The level's road: the chain of road blocks built in the scene (the map
// object's children tagged "Road", in child order), the road's length for the
// progress bar, the two detour modules level spawning switches, and the road
// skins. Each block shows two halves, the renderers at child paths 0/0/0 and
// 1/0/0; each detour module has its bridge renderers at the same two paths and
// `module` has its renderer at 0/0. The environment picks a skin per level
// through the RoadSkin service the map provides while it lives.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/Singleton.h"
#include "game/level/environment/RoadSkin.h"

namespace engine {
class Material;
}

namespace ovorun {

class Map : public Singleton<Map>, public RoadSkin {
public:
    static constexpr const char* TypeName() { return "Map"; }

    // Road blocks in road order; index 0 is the first block the runner meets.
    std::vector<engine::Ref<engine::GameObject>> roads;
    // Straight-line distance between the two markers, world units.
    float mapLength = 0.0f;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> endPoint;
    engine::Ref<engine::GameObject> module;

    // One entry per skin in each list; the three lists share the skin number.
    std::vector<std::shared_ptr<engine::Material>> roadMats;
    std::shared_ptr<engine::Material> _mainMat;
    std::vector<std::shared_ptr<engine::Material>> moduleMats;
    std::shared_ptr<engine::Material> _moduleMat;
    std::vector<std::shared_ptr<engine::Material>> bridgeMats;
    std::shared_ptr<engine::Material> _bridgeMat;

    // The detour roads beside the main one (the first covers block 5, the second block 13).
    engine::Ref<engine::GameObject> moduleA1;
    engine::Ref<engine::GameObject> moduleA2;

    // Applies skin `n` to every block, the module and both detours' bridges. A skin
    // missing from any of the lists is logged and nothing changes.
    void LoadMap(int n) override;
    // Skins every list has.
    int SkinCount() const override;

    // Gathers the blocks, measures the road (after the singleton's own step) and
    // offers the skins to the environment.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace ovorun
