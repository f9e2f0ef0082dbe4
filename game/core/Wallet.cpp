/*
 * Reads and changes the coin and key counts held in the game manager's user data. Each call
 * fetches that data afresh through User() and gives up quietly when there is none. Changes are
 * checked first and then go through Store, which writes the field, saves on request and raises the
 * matching event, so a refused call returns before anything is touched.
 */
#include "game/core/Wallet.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "game/core/Database.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"

namespace ovorun {

namespace {

GameData::UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->Data.User : nullptr;
}

// Stores, saves if asked, then tells the listeners: a listener that reads the
// value (or saves itself) sees the finished change.
void Store(int& field, int value, SaveNow save, engine::Relay EventGlobalManager::*changed) {
    // Compared before the write, since `field` is the live value: setting 2 keys over 2 may save
    // but raises no event.
    const bool differs = field != value;
    field = value;
    if (save == SaveNow::Yes) Database::SaveData();
    if (!differs) return;
    if (EventGlobalManager* events = EventGlobalManager::Instance()) (events->*changed).Dispatch();
}

}  // namespace

int Wallet::Money() {
    const GameData::UserData* user = User();
    return user ? user->Money : 0;
}

int Wallet::Keys() {
    const GameData::UserData* user = User();
    return user ? user->numberOfKey : 0;
}

bool Wallet::AddMoney(int delta, SaveNow save) {
    GameData::UserData* user = User();
    if (!user) return false;
    if (delta < 0) {
        engine::Log::Error(
            "[Wallet] AddMoney({}) refused: coins are taken through SpendMoney; the player keeps {}.", delta,
            user->Money);
        return false;
    }
    // Subtracting keeps the check itself from overflowing, as delta is not negative here. With
    // 2147483600 coins and a delta of 100 the limit is 2147483547, so the call is refused.
    if (user->Money > std::numeric_limits<int>::max() - delta) {
        engine::Log::Error("[Wallet] AddMoney({}) refused: {} coins would overflow the count.", delta,
                           user->Money);
        return false;
    }
    Store(user->Money, user->Money + delta, save, &EventGlobalManager::OnMoneyChanged);
    return true;
}

bool Wallet::SpendMoney(int price, SaveNow save) {
    GameData::UserData* user = User();
    if (!user) return false;
    if (price < 0) {
        engine::Log::Error("[Wallet] SpendMoney({}) refused: a price cannot be negative.", price);
        return false;
    }
    if (user->Money < price) return false;
    Store(user->Money, user->Money - price, save, &EventGlobalManager::OnMoneyChanged);
    return true;
}

bool Wallet::AddKey(SaveNow save) {
    GameData::UserData* user = User();
    if (!user || user->numberOfKey >= kMaxKeys) return false;
    // A negative stored count is treated as zero, so -2 becomes 1 rather than -1.
    Store(user->numberOfKey, std::max(0, user->numberOfKey) + 1, save, &EventGlobalManager::OnKeysChanged);
    return true;
}

void Wallet::SetKeys(int count, SaveNow save) {
    GameData::UserData* user = User();
    if (!user) return;
    // SetKeys(5) logs an error yet still goes on to store 3.
    const int kept = std::clamp(count, 0, kMaxKeys);
    if (kept != count)
        engine::Log::Error("[Wallet] SetKeys({}) is outside 0..{}; the player holds {} key(s).", count,
                           kMaxKeys, kept);
    Store(user->numberOfKey, kept, save, &EventGlobalManager::OnKeysChanged);
}

}  // namespace ovorun
