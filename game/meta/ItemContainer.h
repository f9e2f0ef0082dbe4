#pragma once
// The hat on the player's creature: shown once the egg has finished breaking
// (FinishBreakEgg), following EquipHatItem and UnEquipHatItem (see CreatureItemSlot).

#include "game/meta/CreatureItemSlot.h"

namespace ovorun {

class ItemContainer final : public CreatureItemSlot {
public:
    ItemContainer() : CreatureItemSlot(ItemType::Hat, GameEvent::FinishBreakEgg) {}

    std::vector<engine::Template>& hatItems = models;
    int currentHatActive() const { return current(); }
};

}  // namespace ovorun
