#pragma once
// What the hat, wing and pet containers on the player's creature share: one
// display model per item number of a kind, built on first show under the
// kind's attach point, and the rules that tie the worn item to the saved one.
//
// Equip events (whoever posts them: the shop, the unlock offers, the reward
// pickup) make the item this run's current one; it is recorded as worn only
// when the player owns it, so a pickup is worn for this run and no longer.
// Unequip events clear both.
//
// A slot with a reveal event (the hat's FinishBreakEgg, the wings' FirstPort)
// shows nothing until that event: an egg wears no hat. From then on, and from
// the start for a slot without one (the pet), the current item is shown at
// once whenever it changes.
//
// The document is saved when a slot changes the saved in-use number. (The
// catalogue, which posts most of these events, has saved already; and a
// pickup's item, never owned, changes nothing saved: its touch on the road
// costs no save.)

#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/core/EventParam.h"
#include "game/core/GameEvent.h"
#include "game/meta/ItemCatalog.h"

namespace ovorun {

class CreatureItemSlot : public engine::Component {
public:
    // Display models by item number; where they hang (the slot's own object when unset).
    std::vector<engine::Template> models;
    engine::Ref<engine::Transform> mount;

    ItemType type() const { return type_; }
    // The number shown (or to be shown) this run; -1 for none.
    int current() const { return current_; }
    bool revealed() const { return revealed_; }
    // The model of `number` when it has been built; null otherwise.
    engine::GameObject* Model(int number) const;

    void Awake() override;
    void OnDestroy() override;

    // Builds the model of `number` ahead, hidden, so showing it later costs no
    // allocation (a reward pickup prepares the item it offers before the run).
    void Prepare(int number);

    void ActiveItem(const EventParam& payload);
    void UnActiveItem(const EventParam& payload);
    void UpdateItem(const EventParam& payload);

protected:
    CreatureItemSlot(ItemType type, std::optional<GameEvent> reveal) : type_(type), reveal_(reveal) {}

private:
    // Shows exactly the current model (none for -1); builds it on first need.
    void Refresh();
    // Instantiates model `number` under the mount; null (logged) without one.
    engine::GameObject* Build(int number);

    ItemType type_;
    std::optional<GameEvent> reveal_;
    int current_ = -1;
    bool revealed_ = false;
    bool listening_ = false;
    std::vector<engine::Ref<engine::GameObject>> built_;  // by item number
};

}  // namespace ovorun
