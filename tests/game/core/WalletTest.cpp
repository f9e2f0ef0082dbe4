/*
 * Checks the rules for changing coins and keys: which changes are accepted, how the totals end up,
 * who is notified and when the data is saved. Each row of the table gives a starting balance, one
 * action and the expected outcome, and runs on its own engine with a real game manager. The
 * fixture sets the balance first and attaches its listeners afterwards, so only the action itself
 * is counted. A separate test reads the store to see which changes reached it.
 */
#include "game/core/Wallet.h"

#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/object/GameObject.h"
#include "game/core/CoreServices.h"
#include "game/core/Database.h"
#include "game/core/EventGlobalManager.h"
#include "game/core/GameManager.h"
#include "tests/support/TestWorld.h"

using namespace ovorun;

namespace {

// Counts what the wallet raises and commits.
struct Watcher : SaveObserver {
    int money = 0;
    int keys = 0;
    int saves = 0;
    void MoneyChanged() { ++money; }
    void KeysChanged() { ++keys; }
    void OnSaved(std::string_view) override { ++saves; }
};

// The last four numbers count what is heard during act alone: money notifications, key
// notifications, saves and logged errors. The field accepted is what act returns.
struct Case {
    const char* what;
    int money, keys;  // held before
    std::function<bool()> act;
    bool accepted;
    int moneyAfter, keysAfter;
    int moneyNotes, keyNotes, saves, errors;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.what;
}

// Gives SetKeys the bool result that the table's actions need. It is always true, because
// out-of-range counts are clamped, not refused.
bool SetKeys(int n, SaveNow save) {
    Wallet::SetKeys(n, save);
    return true;
}

using S = SaveNow;
// Too few coins or a fourth key are ordinary refusals without an error, while negative or
// overflowing amounts also log one. Notifications follow the actual change: setting 7 keys over 1
// gives 3 and one notification, but setting -2 over 0 leaves 0 and gives none. Adding 0 coins
// notifies nobody, yet still saves when asked.
const Case kCases[] = {
    {"a road coin waits for the next save", 10, 0, [] { return Wallet::AddMoney(1, S::No); }, true, 11, 0, 1,
     0, 0, 0},
    {"a reward is saved at once", 10, 0, [] { return Wallet::AddMoney(250, S::Yes); }, true, 260, 0, 1, 0, 1,
     0},
    {"spending every coin", 10, 0, [] { return Wallet::SpendMoney(10, S::Yes); }, true, 0, 0, 1, 0, 1, 0},
    {"too few coins change nothing", 10, 0, [] { return Wallet::SpendMoney(11, S::Yes); }, false, 10, 0, 0, 0,
     0, 0},
    {"a negative amount is refused", 10, 0, [] { return Wallet::AddMoney(-3, S::Yes); }, false, 10, 0, 0, 0,
     0, 1},
    {"a negative price is refused", 10, 0, [] { return Wallet::SpendMoney(-3, S::Yes); }, false, 10, 0, 0, 0,
     0, 1},
    {"an overflowing amount is refused", INT_MAX - 1, 0, [] { return Wallet::AddMoney(2, S::Yes); }, false,
     INT_MAX - 1, 0, 0, 0, 0, 1},
    {"the last coin that fits", INT_MAX - 1, 0, [] { return Wallet::AddMoney(1, S::No); }, true, INT_MAX, 0,
     1, 0, 0, 0},
    {"nothing added still saves when asked", 10, 0, [] { return Wallet::AddMoney(0, S::Yes); }, true, 10, 0,
     0, 0, 1, 0},
    {"a third key", 2, 2, [] { return Wallet::AddKey(S::Yes); }, true, 2, 3, 0, 1, 1, 0},
    {"no fourth key", 2, 3, [] { return Wallet::AddKey(S::Yes); }, false, 2, 3, 0, 0, 0, 0},
    {"the treasure room spends the keys", 0, 3, [] { return SetKeys(0, S::Yes); }, true, 0, 0, 0, 1, 1, 0},
    {"too many keys are clamped", 0, 1, [] { return SetKeys(7, S::No); }, true, 0, 3, 0, 1, 0, 1},
    {"negative keys are clamped", 0, 0, [] { return SetKeys(-2, S::No); }, true, 0, 0, 0, 0, 0, 1},
};

// Each case on a fresh engine: its own game manager, relays and store.
class WalletTest : public ::testing::TestWithParam<Case> {
protected:
    // A player holding `money` coins and `keys` keys, with nothing heard yet.
    void Hold(int money, int keys) {
        gm = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        // Lets the manager start, with its first save, before anything listens. Otherwise that
        // save would be counted too.
        world.Frames(1);
        // Written straight into the data, not through the wallet, so setting up neither notifies
        // nor saves.
        gm->Data.User.Money = money;
        gm->Data.User.numberOfKey = keys;
        EventGlobalManager& events = *EventGlobalManager::Instance();
        events.OnMoneyChanged.AddListener(engine::Bind<&Watcher::MoneyChanged>(&heard));
        events.OnKeysChanged.AddListener(engine::Bind<&Watcher::KeysChanged>(&heard));
        world.engine().Observe<SaveObserver>(&heard);
    }
    // The watcher is declared after the world and so is destroyed before it; it must be
    // unregistered while both still exist.
    void TearDown() override { world.engine().StopObserving<SaveObserver>(&heard); }

    testsupport::TestWorld world;
    GameManager* gm = nullptr;
    Watcher heard;
};

TEST_P(WalletTest, ChangesOnlyByItsRules) {
    const Case& c = GetParam();
    Hold(c.money, c.keys);
    // Errors logged during set-up are subtracted, so only those of the action count.
    const int errorsBefore = world.Errors();
    EXPECT_EQ(c.act(), c.accepted);
    EXPECT_EQ(Wallet::Money(), c.moneyAfter);
    EXPECT_EQ(Wallet::Keys(), c.keysAfter);
    // The wallet keeps no separate total: the game manager's data must show the same numbers.
    EXPECT_EQ(gm->Data.User.Money, c.moneyAfter);
    EXPECT_EQ(gm->Data.User.numberOfKey, c.keysAfter);
    EXPECT_EQ(heard.money, c.moneyNotes) << "money notifications";
    EXPECT_EQ(heard.keys, c.keyNotes) << "key notifications";
    EXPECT_EQ(heard.saves, c.saves);
    EXPECT_EQ(world.Errors() - errorsBefore, c.errors);
}

// Test names may hold only letters and digits, so other characters are dropped and the next letter
// is capitalised. Two descriptions that differ only in such characters would give the same name,
// which the framework rejects.
INSTANTIATE_TEST_SUITE_P(Cases, WalletTest, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;  // "a road coin" -> "ARoadCoin"
    bool wordStart = true;
    for (const char* p = info.param.what; *p; ++p) {
        // The cast is needed because isalnum and toupper are undefined for negative char values.
        const auto ch = static_cast<unsigned char>(*p);
        if (!std::isalnum(ch)) {
            wordStart = true;
            continue;
        }
        name += static_cast<char>(wordStart ? std::toupper(ch) : ch);
        wordStart = false;
    }
    return name;
});

TEST(WalletSaveTest, ASavedChangeIsInTheStoreAndAnUnsavedOneIsNot) {
    testsupport::TestWorld world;
    engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    world.Frames(1);
    Wallet::AddMoney(5, SaveNow::No);
    // The store still holds the 0 coins saved at the first start, as the 5 new ones exist only in
    // memory.
    EXPECT_EQ(Database::Load(*world.engine().store())->User.Money, 0);
    // A save writes the whole data and not just the key, so the coins added earlier reach the
    // store with it.
    Wallet::AddKey(SaveNow::Yes);
    const GameData stored = *Database::Load(*world.engine().store());
    EXPECT_EQ(stored.User.Money, 5);  // the save takes the waiting coin along
    EXPECT_EQ(stored.User.numberOfKey, 1);
}

}  // namespace
