#pragma once
// A reward pickup on the road: it offers one random item of its kind that the
// player does not own yet (for hats, not the hat being earned through the
// unlock bar either), shows its model turning over the pickup, and when the
// runner touches it puts the item on the creature for this run (the kind's
// equip event; the containers do not record it as worn) and records it in the
// scene's ItemPreview as the run's reward item. Keeping it is the end-of-run
// offer's business. With nothing left to offer the pickup switches itself off.
//
// The choice is made when the pickup starts, so a pickup the preview hides on
// an odd level draws nothing from the random source.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/meta/ItemCatalog.h"

namespace engine {
class Collider;
}

namespace ovorun {

class ItemPreview;

class RandomItemReward : public engine::Component {
public:
    engine::Ref<ItemPreview> preview;  // the scene's preview when unset
    ItemType type = ItemType::Hat;
    std::vector<int> listIndex;
    int index = -1;
    // Where the model is shown (the pickup itself when unset), and how much it is
    // grown there: the models are about a creature's head wide, the pickup larger.
    engine::Ref<engine::Transform> display;
    float modelScale = 1.0f;
    int block = -1;  // the road block it stands on, for the run's trace

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    ItemPreview* Preview();
    void ShowModel();
    // Readies this item on the creature's slots of its kind.
    template <typename Slot>
    void PrepareSlots() const;
};

}  // namespace ovorun
