#pragma once
// The wings on the player's creature: shown from the first gate passed
// (FirstPort), following EquipWingItem and UnEquipWingItem (see CreatureItemSlot).

#include "game/meta/CreatureItemSlot.h"

namespace ovorun {

class WingContainer final : public CreatureItemSlot {
public:
    WingContainer() : CreatureItemSlot(ItemType::Wing, GameEvent::FirstPort) {}

    std::vector<engine::Template>& wingItems = models;
    int currentWingActive() const { return current(); }
};

}  // namespace ovorun
