#pragma once
// The pet beside the player's creature: shown at once, following EquipPetItem
// and UnEquipPetItem (see CreatureItemSlot). It runs with the runner.

#include "game/meta/CreatureItemSlot.h"

namespace ovorun {

class PetContainer final : public CreatureItemSlot {
public:
    PetContainer() : CreatureItemSlot(ItemType::Pet, std::nullopt) {}

    std::vector<engine::Template>& petItems = models;
    int currentPetActive() const { return current(); }
};

}  // namespace ovorun
