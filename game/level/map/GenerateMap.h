#pragma once
// A building aid: lays a straight row of road blocks to the world right of a
// marker, 30 units apart, as children of its own object named "Block 1",
// "Block 2", ... Used while putting a road together, not by the running game.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"

namespace ovorun {

class GenerateMap : public engine::Component {
public:
    static constexpr float kBlockSpacing = 30.0f;  // world units between block origins

    engine::Template roadBlock;
    engine::Ref<engine::GameObject> startPos;
    int numberOfBlock = 0;

    void Start() override;
};

}  // namespace ovorun
