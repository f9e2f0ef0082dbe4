/*
 * Answers each question about hats, wings and pets from a table with one row per kind, which pairs
 * the kind's item count with pointers to its saved fields and its two events. Queries look up the
 * row and read the player's document, fetched anew on each call. Grant, Equip and Unequip check
 * their arguments first, then write the saved fields, post the event and save last, if asked.
 * SetInUse stops after the write, so a listener can call it while an equip event is being handled
 * without setting off another.
 */
#include "game/meta/ItemCatalog.h"

#include <algorithm>
#include <cstddef>

#include "engine/log/Log.h"
#include "game/core/Database.h"
#include "game/core/EventDispatcherExtension.h"
#include "game/core/GameManager.h"

namespace ovorun {

namespace {

// Everything that differs between the kinds, in ItemType order.
struct Kind {
    ItemType type;
    int count;
    // Pointers to members, not to data: they name a field of the document and are applied to
    // whichever UserData the call has fetched.
    std::vector<int> GameData::UserData::*owned;
    int GameData::UserData::*inUse;
    GameEvent equip;
    GameEvent unequip;
    std::string_view name;
};

// KindOf uses the enum value as the index, so a row out of ItemType order would make one kind read
// and write another kind's saved fields.
constexpr std::array<Kind, 3> kKinds{{
    {ItemType::Hat, GameManager::NumberOfHat, &GameData::UserData::HatOwned, &GameData::UserData::hatInUse,
     GameEvent::EquipHatItem, GameEvent::UnEquipHatItem, "Hat"},
    {ItemType::Wing, GameManager::NumberOfWing, &GameData::UserData::WingOwned, &GameData::UserData::wingInUse,
     GameEvent::EquipWingItem, GameEvent::UnEquipWingItem, "Wing"},
    {ItemType::Pet, GameManager::NumberOfPet, &GameData::UserData::PetOwned, &GameData::UserData::petInUse,
     GameEvent::EquipPetItem, GameEvent::UnEquipPetItem, "Pet"},
}};

// A negative value becomes a huge index in the conversion to size_t, so one comparison refuses
// both ends: -1 and 3 give null, 2 gives the pet row.
const Kind* KindOf(ItemType type) {
    const auto index = static_cast<std::size_t>(static_cast<int32_t>(type));
    return index < kKinds.size() ? &kKinds[index] : nullptr;
}

GameData::UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->Data.User : nullptr;
}

bool Contains(const std::vector<int>& list, int number) {
    return std::find(list.begin(), list.end(), number) != list.end();
}

// A kind and number the caller may change; logs the refusal otherwise.
const Kind* Checked(const char* what, ItemType type, int number) {
    const Kind* kind = KindOf(type);
    if (!kind) {
        engine::Log::Error("[ItemCatalog] {}: item kind {} does not exist.", what, static_cast<int32_t>(type));
        return nullptr;
    }
    // The last valid number is count - 1: with 10 hats, 9 passes and 10 is refused.
    if (number < 0 || number >= kind->count) {
        engine::Log::Error("[ItemCatalog] {}: {} {} does not exist (0..{}); nothing changed.", what, kind->name,
                           number, kind->count - 1);
        return nullptr;
    }
    return kind;
}

// Without a creature in the scene (the start scene, a screen on its own) nobody
// wears anything, and the saved in-use number is what the next creature reads.
void Tell(GameEvent id, int number) {
    if (EventDispatcher::HasInstance() && EventDispatcher::Instance()->ListenerCount(id) > 0)
        PostEvent(nullptr, id, EventParam(number));
}

// The event goes out before the save, so whatever its listeners change is
// committed with it.
void Wear(GameData::UserData& user, const Kind& kind, int number, SaveNow save) {
    // Written before the event goes out, so a listener that reads InUse finds the new number. If a
    // listener calls SetInUse, its value replaces this one and is what gets saved.
    user.*kind.inUse = number;
    Tell(kind.equip, number);
    if (save == SaveNow::Yes) Database::SaveData();
}

}  // namespace

int ItemCatalog::Count(ItemType type) {
    const Kind* kind = KindOf(type);
    return kind ? kind->count : 0;
}

bool ItemCatalog::IsItem(ItemType type, int number) {
    return number >= 0 && number < Count(type);
}

std::string_view ItemCatalog::Name(ItemType type) {
    const Kind* kind = KindOf(type);
    return kind ? kind->name : std::string_view("Item");
}

// Linear in the number, which is not checked here: hat 9 costs 5250 + 1750 * 9 = 21000.
int ItemCatalog::HatPrice(int number) {
    return 5250 + 1750 * number;
}

// The + 1 makes the first wing, number 0, cost one full step of 4000 instead of nothing.
int ItemCatalog::WingPrice(int number) {
    return 4000 * (number + 1);
}

// Item 0 already needs one full step: with a setting of 3, items 0, 1 and 2 need levels 3, 6 and
// 9.
int ItemCatalog::RequiredLevel(int requireLevel, int number) {
    return requireLevel * (number + 1);
}

bool ItemCatalog::Owns(ItemType type, int number) {
    const Kind* kind = KindOf(type);
    const GameData::UserData* user = User();
    return kind && user && Contains(user->*kind->owned, number);
}

// -1 stands for nothing worn, but also for an unknown kind or no game manager; the caller can't
// tell these apart.
int ItemCatalog::InUse(ItemType type) {
    const Kind* kind = KindOf(type);
    const GameData::UserData* user = User();
    return kind && user ? user->*kind->inUse : -1;
}

std::vector<int> ItemCatalog::NotOwned(ItemType type) {
    std::vector<int> numbers;
    const Kind* kind = KindOf(type);
    const GameData::UserData* user = User();
    if (!kind || !user) return numbers;
    // Counting up through the kind's numbers gives ascending order whatever order the owned list
    // is in, since Grant appends to that list as items come.
    for (int number = 0; number < kind->count; ++number)
        if (!Contains(user->*kind->owned, number)) numbers.push_back(number);
    return numbers;
}

// Granting an item that is already owned adds no duplicate, but still puts it on, posts the event
// and saves if asked.
bool ItemCatalog::Grant(ItemType type, int number, SaveNow save) {
    const Kind* kind = Checked("Grant", type, number);
    GameData::UserData* user = User();
    if (!kind || !user) return false;
    std::vector<int>& owned = user->*kind->owned;
    if (!Contains(owned, number)) owned.push_back(number);
    Wear(*user, *kind, number, save);
    return true;
}

bool ItemCatalog::Equip(ItemType type, int number, SaveNow save) {
    const Kind* kind = Checked("Equip", type, number);
    GameData::UserData* user = User();
    if (!kind || !user) return false;
    if (!Contains(user->*kind->owned, number)) {
        engine::Log::Error("[ItemCatalog] Equip: {} {} is not owned; grant it first. Nothing changed.", kind->name,
                           number);
        return false;
    }
    Wear(*user, *kind, number, save);
    return true;
}

bool ItemCatalog::Unequip(ItemType type, SaveNow save) {
    const Kind* kind = KindOf(type);
    GameData::UserData* user = User();
    if (!kind || !user) return false;
    // Copied before the field is cleared, because the event has to carry the number that was taken
    // off.
    const int worn = user->*kind->inUse;
    if (worn == -1) return false;
    user->*kind->inUse = -1;
    Tell(kind->unequip, worn);
    if (save == SaveNow::Yes) Database::SaveData();
    return true;
}

void ItemCatalog::SetInUse(ItemType type, int number) {
    const Kind* kind = KindOf(type);
    GameData::UserData* user = User();
    // -1 is let through by its own test, since IsItem refuses negative numbers and the slot could
    // otherwise not be emptied.
    if (!kind || !user || (number != -1 && !IsItem(type, number))) return;
    user->*kind->inUse = number;
}

// A kind outside the table gets the hat's event and no error, so the caller must pass a valid
// kind.
GameEvent ItemCatalog::EquipEvent(ItemType type) {
    const Kind* kind = KindOf(type);
    return kind ? kind->equip : GameEvent::EquipHatItem;
}

GameEvent ItemCatalog::UnequipEvent(ItemType type) {
    const Kind* kind = KindOf(type);
    return kind ? kind->unequip : GameEvent::UnEquipHatItem;
}

}  // namespace ovorun
