/*
 * Looks up display models by kind and number, and switches the scene's reward pickups on or off.
 * Awake registers for the reward event and sets the pickups by the player's level; the event hides
 * them, and OnDestroy takes back the registration and the shared Instance.
 */
#include "game/meta/ItemPreview.h"

#include <cstddef>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"

namespace ovorun {

const engine::Template* ItemPreview::Model(ItemType type, int number) const {
    const std::vector<engine::Template>* list = type == ItemType::Hat    ? &listHat
                                                : type == ItemType::Wing ? &listWing
                                                : type == ItemType::Pet  ? &listPet
                                                                         : nullptr;
    // An unset template counts as missing, just like a number past the end. The range tests come
    // first, so the element is read only when it exists.
    if (!list || number < 0 || number >= static_cast<int>(list->size()) ||
        !(*list)[static_cast<std::size_t>(number)]) {
        engine::Log::Error("[ItemPreview] No display model for {} {} ({} set).", ItemCatalog::Name(type), number,
                           list ? list->size() : 0);
        return nullptr;
    }
    return &(*list)[static_cast<std::size_t>(number)];
}

void ItemPreview::Awake() {
    Instance = engine::Ref<ItemPreview>(this);
    RegisterListener(this, GameEvent::GetRewardItem, engine::Bind<&ItemPreview::GetRewardItemHandler>(this));
    listening_ = true;
    const GameManager* gm = GameManager::Instance();
    // Without a game manager the level counts as 1, which is odd, so the pickups start hidden.
    const int level = gm ? gm->Data.User.Level : 1;
    ShowRewardItems(level % 2 == 0);
}

void ItemPreview::OnDestroy() {
    // Cleared only while it still points here, so a newer preview that has already taken the place
    // keeps it.
    if (Instance.get() == this) Instance = {};
    if (!listening_) return;
    RemoveListener(this, GameEvent::GetRewardItem, engine::Bind<&ItemPreview::GetRewardItemHandler>(this));
    listening_ = false;
}

void ItemPreview::GetRewardItemHandler(const EventParam&) {
    ShowRewardItems(false);
}

void ItemPreview::ShowRewardItems(bool shown) {
    for (const engine::Ref<engine::GameObject>& item : rewardItemList)
        if (engine::GameObject* go = item.get()) go->SetActive(shown);
}

}  // namespace ovorun
