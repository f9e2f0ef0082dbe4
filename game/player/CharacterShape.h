#pragma once
// Which kind's parts the creature shows. A creature tagged "Player" starts with
// no limbs; each gate shows one part group of a kind, and the default shape
// fills whatever is still missing at the end of the road.

#include <vector>

#include "engine/object/Component.h"
#include "game/player/Shape.h"

namespace ovorun {

class CharacterShape : public engine::Component {
public:
    std::vector<Shape> characters;  // one per CharacterType 0..9, in that order
    Shape defaultShape;
    bool isLegEnable = false;
    bool isArmEnable = false;
    bool isBodyEnable = false;
    bool isHeadEnable = false;

    void Start() override;

    void ChangeLegsShape(int type);
    void ChangeArmsShape(int type);
    void ChangeBodyShape(int type);
    void ChangeHeadShape(int type);
    // Shows the default parts of every group no kind has shown yet.
    void FillDefaultShape();
    // Each group from an independent random kind / all groups from one random kind.
    void RandomShape();
    void RandomSyncShape();
};

}  // namespace ovorun
