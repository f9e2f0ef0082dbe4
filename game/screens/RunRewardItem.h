#pragma once
// The item the runner picked up on the road in this run (the scene's item
// preview records it), which the end-of-run offer proposes to keep. Empty when
// none was taken, or when the scene has no preview.

#include <optional>

#include "game/meta/ItemCatalog.h"

namespace ovorun {

struct RewardItem {
    ItemType type = ItemType::Hat;
    int number = -1;
};

std::optional<RewardItem> RunRewardItem();

}  // namespace ovorun
