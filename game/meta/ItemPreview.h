#pragma once
// The level scene's record of the run's reward item, and the display models
// the reward pickups show. On an even level the pickups are shown, on an odd
// one hidden; the first pickup touched (GetRewardItem) hides them all. The
// bonus layer and the new-item offer read typeChoose and index (-1: none was
// taken). Rebuilt with the scene, so the record lasts one run.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/core/EventParam.h"
#include "game/meta/ItemCatalog.h"

namespace ovorun {

class ItemPreview : public engine::Component {
public:
    // The scene's preview while it lives.
    static inline engine::Ref<ItemPreview> Instance;

    std::vector<engine::Template> listHat, listWing, listPet;  // by item number
    ItemType typeChoose = ItemType::Hat;
    int index = -1;
    std::vector<engine::Ref<engine::GameObject>> rewardItemList;

    // The display model of an item; null (logged) when the lists hold none.
    const engine::Template* Model(ItemType type, int number) const;

    void Awake() override;
    void OnDestroy() override;

    void GetRewardItemHandler(const EventParam& payload);

private:
    void ShowRewardItems(bool shown);

    bool listening_ = false;
};

}  // namespace ovorun
