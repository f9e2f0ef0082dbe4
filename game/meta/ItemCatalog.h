#pragma once
// The cosmetic items every screen refers to: three kinds (hats, wings, pets),
// each numbered from 0, with the saved owned list and in-use number of the
// player's document, the events that put an item on or off the creature, and
// the shop's prices and level requirements. Granting and equipping go through
// here so that the saved lists and the events can never disagree.
//
// Main thread only. Without a game manager (the app is quitting) every query
// answers "nothing" and every change is refused silently.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/GameEvent.h"
#include "game/core/Wallet.h"  // SaveNow

namespace ovorun {

enum class ItemType : int32_t { Hat = 0, Wing = 1, Pet = 2 };

// The state of one item as the shop's action button shows it; derived, never saved.
enum class ItemState : int32_t {
    WatchAdsToGet = 0,
    OpenInChestRoom = 1,
    Buy = 2,
    Equip = 3,
    Lock = 4,
    InUse = 5,
    UnEquip = 6,
};

class ItemCatalog {
public:
    static constexpr std::array<ItemType, 3> kTypes{ItemType::Hat, ItemType::Wing, ItemType::Pet};

    // 10 hats, 10 wings, 14 pets (GameManager::NumberOfHat/Wing/Pet); 0 for a value outside the enum.
    static int Count(ItemType type);
    static bool IsItem(ItemType type, int number);  // 0 <= number < Count(type)
    // "Hat", "Wing", "Pet": for log lines and labels.
    static std::string_view Name(ItemType type);

    // Coins: 5250, 7000, ... 21000 for hats; 4000, 8000, ... 40000 for wings.
    static int HatPrice(int number);
    static int WingPrice(int number);
    // The player level that unlocks item `number` of a kind whose shop setting is `requireLevel`.
    static int RequiredLevel(int requireLevel, int number);

    static bool Owns(ItemType type, int number);
    static int InUse(ItemType type);  // -1 for none
    // Every number of the kind not in its owned list, ascending: the candidates
    // for unlock offers and reward pickups.
    static std::vector<int> NotOwned(ItemType type);

    // Adds `number` to the owned list if absent, makes it the kind's in-use
    // number, posts the kind's equip event with the number, then saves if asked.
    // (Equip and Unequip, too, post only when someone listens: with no creature
    // in the scene the saved number is what the next one puts on.)
    // A number outside the kind is refused with a logged error.
    static bool Grant(ItemType type, int number, SaveNow save);
    // Wears an owned item: in use = number, equip event posted. An item not owned
    // (or not of the kind) is refused with a logged error: take it through Grant.
    static bool Equip(ItemType type, int number, SaveNow save);
    // Takes off the worn item: in use = -1, unequip event posted with the old
    // number. With nothing worn it returns false and changes nothing.
    static bool Unequip(ItemType type, SaveNow save);

    // Writes the kind's in-use number and nothing else: no event, no save. For
    // the listeners of the equip events (the containers on the creature), which
    // must not post again. A number that is neither -1 nor of the kind is ignored.
    static void SetInUse(ItemType type, int number);

    static GameEvent EquipEvent(ItemType type);
    static GameEvent UnequipEvent(ItemType type);
};

}  // namespace ovorun
