#pragma once
// The one door to the player's coins (UserData.Money) and treasure-room keys
// (UserData.numberOfKey): pickups, rewards, purchases, the wheel and the
// treasure room all change them here, never by writing the fields. Each change
// raises EventGlobalManager's OnMoneyChanged or OnKeysChanged once, after the
// value is stored (and saved, when asked), so coin labels and the key layer
// re-read Money()/Keys() from one place. Refused calls change nothing, raise
// nothing and save nothing. Main thread only.
//
// Saving is the caller's rule, stated at every call: a coin picked up on the
// road waits for the next save (SaveNow::No); a purchase or a claimed reward is
// committed at once (SaveNow::Yes). A successful call that changes nothing (a
// zero amount) still saves when asked, so a caller's other edits go with it.

namespace ovorun {

enum class SaveNow : bool { No, Yes };

class Wallet {
public:
    // The treasure room opens with three keys; the key layer shows three slots.
    static constexpr int kMaxKeys = 3;

    // 0 without a game manager (the app is quitting).
    static int Money();
    static int Keys();

    // Adds coins. A negative amount (spending goes through SpendMoney) or one that
    // would overflow the count is a caller's fault: refused, logged as an error.
    static bool AddMoney(int delta, SaveNow save);
    // Takes `price` coins if the player has at least that many; false otherwise
    // (a normal outcome: the caller offers an ad instead). A negative price is
    // refused and logged. A shop that demands more than the price checks
    // Money() itself first.
    static bool SpendMoney(int price, SaveNow save);

    // One more key; false (nothing changes) when kMaxKeys are already held.
    static bool AddKey(SaveNow save);
    // Sets the key count (the treasure room spends them all: SetKeys(0)). A count
    // outside 0..kMaxKeys is clamped into it and logged as an error.
    static void SetKeys(int count, SaveNow save);
};

}  // namespace ovorun
