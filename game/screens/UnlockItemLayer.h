#pragma once
// The unlock bar inside the bonus layer: three won runs earn a hat. Each time
// the component is enabled (once a won run's offer is settled) the bar takes
// one step; a rewarded video ("UnlockFasterAds") adds two more, which always
// finishes the current hat. The bar fills with progress, shown as a
// percentage; at the third step it resets and the unlock popup presents the
// hat. The hat being earned is chosen once among those not owned and kept in
// the saved currentItemBonus until it is taken or refused; the saved
// unlockProgress (0 to 2) carries the steps across runs.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/RewardedRequest.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ovorun {

class UnlockItemLayer : public engine::Component {
public:
    static constexpr int UpgradeTime = 3;  // steps to a hat
    static constexpr float kFillSeconds = 0.75f;

    // ---- Template data ----
    engine::Ref<engine::Text> progress;    // "33%"
    engine::Ref<engine::Image> imageFill;  // covers what is still to go: 1 - progress / 3
    ItemPicture spriteShow;                // the hat being earned
    engine::Ref<engine::Button> boostButton;

    // ---- State ----
    int start = 0, end = 0;  // progress steps
    std::vector<int> unlockList;
    int randomSpriteItemReward = -1;  // the hat being earned
    RewardedRequest _adsShowing;

    // One step (two more with the boost); at the third the popup opens.
    void IncreaseToUnlock(bool speedBoost);
    void WatchAdsToUnlockFaster();
    void OnCompleteAds(int value);
    // Chooses the next hat among those not owned (and, when asked, other than the
    // current one), saves it and shows it. With none left the choice stays.
    void LoadNewItem(bool ignoreCurrentItem);

    void Awake() override;
    void OnEnable() override;

private:
    void ShowProgressText(float fill);
    void FinishStep();

    engine::Tween fill_;
};

}  // namespace ovorun
