/*
 * Picks one item the player lacks when the pickup starts, hangs a copy of its model on the pickup
 * and readies the creature's matching slots. Start fixes index first, because ShowModel,
 * PrepareSlots and OnTriggerEnter all work from it. The touch turns that index into an equip
 * event, an entry in ItemPreview and a GetRewardItem event.
 */
#include "game/meta/RandomItemReward.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/FindObjects.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/Collider.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"
#include "game/core/RunRecorder.h"
#include "game/feedback/PvVibrate.h"
#include "game/meta/ItemContainer.h"
#include "game/meta/ItemPreview.h"
#include "game/meta/PetContainer.h"
#include "game/meta/WingContainer.h"

namespace ovorun {

// Looks up the scene's instance on first need and keeps it. The result can still be null, so
// callers check it.
ItemPreview* RandomItemReward::Preview() {
    if (!preview) preview = ItemPreview::Instance;
    return preview.get();
}

// Each kind's slot is its own final class, so the search over the scene is an exact type check
// per component rather than a cast through the hierarchy.
template <typename Slot>
void RandomItemReward::PrepareSlots() const {
    engine::ForEachComponentOfType<Slot>(false, [this](Slot& slot) {
        if (slot.type() == type) slot.Prepare(index);
        return true;
    });
}

void RandomItemReward::Start() {
    listIndex = ItemCatalog::NotOwned(type);
    if (type == ItemType::Hat) {
        const GameManager* gm = GameManager::Instance();
        const int earning = gm ? gm->Data.User.currentItemBonus : -1;
        // If the list is {2, 5, 7} and the hat being earned is 5, {2, 7} remains, and a draw of 1
        // below then gives index 7.
        listIndex.erase(std::remove(listIndex.begin(), listIndex.end(), earning), listIndex.end());
    }
    // Leaves before the draw, which needs at least one entry; index stays -1.
    if (listIndex.empty()) {
        gameObject().SetActive(false);
        return;
    }
    index = listIndex[static_cast<std::size_t>(
        engine::Random::Global().Range(0, static_cast<int>(listIndex.size())))];
    ShowModel();
    // The creature gets the model ready now: the touch, mid-run, then only shows it.
    switch (type) {
        case ItemType::Hat:
            PrepareSlots<ItemContainer>();
            break;
        case ItemType::Wing:
            PrepareSlots<WingContainer>();
            break;
        case ItemType::Pet:
            PrepareSlots<PetContainer>();
            break;
    }
    Record([&](RunRecorder& r) {
        r.Placed("RewardItem", fmt::format("{} {}", ItemCatalog::Name(type), index), transform().position(), block);
    });
}

void RandomItemReward::ShowModel() {
    const ItemPreview* items = Preview();
    if (!items) {
        engine::Log::Error("[RandomItemReward] '{}' finds no ItemPreview in the scene; it shows no model.",
                           gameObject().name());
        return;
    }
    const engine::Template* model = items->Model(type, index);
    if (!model) return;
    engine::Transform* parent = display.get();
    if (!parent) parent = &transform();
    engine::GameObject& copy = engine::Instantiate(*model, parent);
    copy.transform().SetLocalPosition(engine::Vec3::zero);
    // Multiplies the copy's own scale instead of replacing it, so the model keeps its proportions:
    // 0.5 with a modelScale of 3 becomes 1.5.
    copy.transform().SetLocalScale(copy.transform().localScale() * modelScale);
    copy.SetActive(true);
}

void RandomItemReward::OnTriggerEnter(engine::Collider& other) {
    PvVibrate::Haptic(HapticTypes::SoftImpact);
    // Still -1 when no item was chosen, and -1 must not reach the equip event or the preview.
    if (index == -1) return;
    if (other.gameObject().CompareTag("Player")) PostEvent(this, ItemCatalog::EquipEvent(type), EventParam(index));
    // Written before GetRewardItem is posted, so its listeners can read the chosen kind and index
    // from the preview.
    if (ItemPreview* items = Preview()) {
        items->typeChoose = type;
        items->index = index;
    }
    PostEvent(this, GameEvent::GetRewardItem);
}

}  // namespace ovorun
