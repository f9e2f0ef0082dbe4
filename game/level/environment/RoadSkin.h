#pragma once
// What the environment needs of the map: how many road skins it has and a way to
// put one on. The map provides it while it lives,
//     engine::Engine::Current().Provide<RoadSkin>(this);   // and Provide<RoadSkin>(nullptr) when it goes
// and the environment looks it up each time it dresses a level; without one the
// road keeps its skin.

namespace ovorun {

class RoadSkin {
public:
    virtual ~RoadSkin() = default;
    // Skins the map can apply (its road-material sets); 0 when it has none.
    virtual int SkinCount() const = 0;
    // Re-skins road, module and bridges with skin n, 0 <= n < SkinCount().
    virtual void LoadMap(int n) = 0;
};

}  // namespace ovorun
