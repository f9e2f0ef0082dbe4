/*
 * Reads the item recorded by the scene's preview and passes it on only if the catalogue recognises
 * it.
 */
#include "game/screens/RunRewardItem.h"

#include "game/meta/ItemPreview.h"

namespace ovorun {

std::optional<RewardItem> RunRewardItem() {
    const ItemPreview* preview = ItemPreview::Instance.get();
    if (!preview || !ItemCatalog::IsItem(preview->typeChoose, preview->index)) return std::nullopt;
    return RewardItem{preview->typeChoose, preview->index};
}

}  // namespace ovorun
