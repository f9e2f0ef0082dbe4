/*
 * Shows the item in use of one kind as a model on a creature and follows its equip and unequip
 * events. Awake takes the catalog's current choice and registers the listeners; each event then
 * changes current_, updates the catalog where needed, and lets Refresh bring the models in line.
 * Models are built when first needed, kept in built_, and from then on only switched on or off. If
 * a reveal event is set, equip events are still tracked but nothing is shown until it arrives.
 */
#include "game/meta/CreatureItemSlot.h"

#include <cstddef>

#include "engine/core/Delegate.h"
#include "engine/log/Log.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcherExtension.h"

namespace ovorun {

namespace {

// The payload's item number, or -1 (logged) when it names no item of the kind.
int NumberIn(const EventParam& payload, ItemType type, const char* who) {
    // A payload of the wrong type and a number out of range end the same way, so callers need only
    // test for a negative result.
    const int number = payload.IsInt() ? payload.AsInt() : -1;
    if (!ItemCatalog::IsItem(type, number)) {
        engine::Log::Error("[{}] An equip event without a {} number (0..{}) is ignored.", who,
                           ItemCatalog::Name(type), ItemCatalog::Count(type) - 1);
        return -1;
    }
    return number;
}

}  // namespace

engine::GameObject* CreatureItemSlot::Model(int number) const {
    // built_ stays empty until the first successful Build, so even a valid item number can give
    // null here.
    if (number < 0 || number >= static_cast<int>(built_.size())) return nullptr;
    return built_[static_cast<std::size_t>(number)].get();
}

void CreatureItemSlot::Awake() {
    current_ = ItemCatalog::InUse(type_);
    const GameEvent equip = ItemCatalog::EquipEvent(type_);
    const GameEvent unequip = ItemCatalog::UnequipEvent(type_);
    RegisterListener(this, equip, engine::Bind<&CreatureItemSlot::ActiveItem>(this));
    RegisterListener(this, unequip, engine::Bind<&CreatureItemSlot::UnActiveItem>(this));
    if (reveal_) RegisterListener(this, *reveal_, engine::Bind<&CreatureItemSlot::UpdateItem>(this));
    // Lets OnDestroy skip the removal when Awake never registered anything.
    listening_ = true;
    if (!reveal_) {
        revealed_ = true;
        Refresh();
    }
}

void CreatureItemSlot::OnDestroy() {
    if (!listening_) return;
    RemoveListener(this, ItemCatalog::EquipEvent(type_), engine::Bind<&CreatureItemSlot::ActiveItem>(this));
    RemoveListener(this, ItemCatalog::UnequipEvent(type_), engine::Bind<&CreatureItemSlot::UnActiveItem>(this));
    if (reveal_) RemoveListener(this, *reveal_, engine::Bind<&CreatureItemSlot::UpdateItem>(this));
    listening_ = false;
}

void CreatureItemSlot::ActiveItem(const EventParam& payload) {
    const int number = NumberIn(payload, type_, gameObject().name().c_str());
    if (number < 0) return;
    current_ = number;
    // An item that is not owned is still shown but never recorded. Equipping the item already
    // recorded causes no second save.
    const bool record = ItemCatalog::Owns(type_, number) && ItemCatalog::InUse(type_) != number;
    if (record) ItemCatalog::SetInUse(type_, number);
    if (revealed_) Refresh();
    if (record) Database::SaveData();
}

void CreatureItemSlot::UnActiveItem(const EventParam&) {
    current_ = -1;
    // Read before the overwrite below; afterwards the old choice is lost and the need to save
    // could not be told.
    const bool record = ItemCatalog::InUse(type_) != -1;
    ItemCatalog::SetInUse(type_, -1);
    if (revealed_) Refresh();
    if (record) Database::SaveData();
}

void CreatureItemSlot::UpdateItem(const EventParam&) {
    revealed_ = true;
    Refresh();
}

void CreatureItemSlot::Prepare(int number) {
    if (!ItemCatalog::IsItem(type_, number) || Model(number)) return;
    // A model built ahead of need stays hidden unless its number is the current one and the slot
    // has been revealed.
    if (engine::GameObject* model = Build(number)) model->SetActive(number == current_ && revealed_);
}

void CreatureItemSlot::Refresh() {
    // When current_ is -1 no index matches, so every built model is switched off.
    for (std::size_t n = 0; n < built_.size(); ++n)
        if (engine::GameObject* model = built_[n].get()) model->SetActive(static_cast<int>(n) == current_);
    // If the build fails the slot stays empty, and the next Refresh tries again.
    if (current_ >= 0 && !Model(current_))
        if (engine::GameObject* model = Build(current_)) model->SetActive(true);
}

engine::GameObject* CreatureItemSlot::Build(int number) {
    const auto n = static_cast<std::size_t>(number);
    if (n >= models.size() || !models[n]) {
        engine::Log::Error("[{}] {} {} has no display model ({} set).", gameObject().name(), ItemCatalog::Name(type_),
                           number, models.size());
        return nullptr;
    }
    engine::Transform* parent = mount.get();
    if (!parent) parent = &transform();
    // Built at the attach point itself: the model's origin is where it attaches.
    engine::GameObject& model = engine::Instantiate(models[n], parent);
    model.transform().SetLocalPosition(engine::Vec3::zero);
    model.transform().SetLocalRotation(engine::Quat::identity);
    // The first build sizes the list to match models, so n, already checked against models.size(),
    // is a valid index below.
    if (built_.size() < models.size()) built_.resize(models.size());
    built_[n] = model;
    return &model;
}

}  // namespace ovorun
