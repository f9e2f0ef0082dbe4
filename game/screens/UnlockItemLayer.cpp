/*
 * Drives the bar that counts steps toward the next hat. Each enable and each boost reward runs
 * IncreaseToUnlock, which tweens the fill; FinishStep then saves the new count, or at a full bar
 * resets it and opens PopupUnlockProgress. That popup calls back into LoadNewItem for the next
 * target. The step count and the target hat live in the saved user data, while end holds where the
 * running step is heading.
 */
#include "game/screens/UnlockItemLayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Database.h"
#include "game/core/GameManager.h"
#include "game/feedback/AudioAssistant.h"
#include "game/meta/ItemCatalog.h"
#include "game/screens/PopupUnlockProgress.h"

namespace ovorun {

namespace {

GameData::UserData* User() {
    GameManager* gm = GameManager::Instance();
    return gm ? &gm->Data.User : nullptr;
}

// The fill runs backwards: 1 with no steps done, 0 at the goal. With an UpgradeTime of 3, one step
// gives 0.667 and two give 0.333.
float FillFor(int steps) {
    return 1.0f - static_cast<float>(steps) / static_cast<float>(UnlockItemLayer::UpgradeTime);
}

}  // namespace

void UnlockItemLayer::Awake() {
    if (engine::Button* button = boostButton.get())
        button->onClick.AddListener(engine::Bind<&UnlockItemLayer::WatchAdsToUnlockFaster>(this));
    GameData::UserData* user = User();
    if (!user) return;
    // A saved count outside 0 to UpgradeTime - 1 is pulled back in, so the bar starts with at
    // least one step to go.
    start = end = std::clamp(user->unlockProgress, 0, UpgradeTime - 1);
    if (engine::Image* fill = imageFill.get()) fill->SetFillAmount(FillFor(start));
    ShowProgressText(FillFor(start));
    if (ItemCatalog::IsItem(ItemType::Hat, user->currentItemBonus) &&
        !ItemCatalog::Owns(ItemType::Hat, user->currentItemBonus)) {
        randomSpriteItemReward = user->currentItemBonus;
        ShowItemPicture(spriteShow, ItemType::Hat, randomSpriteItemReward);
    } else {
        // None chosen yet, or the one chosen was got another way.
        LoadNewItem(false);
    }
}

void UnlockItemLayer::OnEnable() {
    IncreaseToUnlock(false);
}

void UnlockItemLayer::LoadNewItem(bool ignoreCurrentItem) {
    unlockList = ItemCatalog::NotOwned(ItemType::Hat);
    if (ignoreCurrentItem)
        unlockList.erase(std::remove(unlockList.begin(), unlockList.end(), randomSpriteItemReward),
                         unlockList.end());
    if (unlockList.empty()) {
        // Every hat owned is the normal end; a refusal of the last one keeps it as the target.
        if (ignoreCurrentItem)
            engine::Log::Warning("[UnlockItemLayer] No other hat is left to unlock; hat {} stays the target.",
                                 randomSpriteItemReward);
        return;
    }
    const int pick = engine::Random::Global().Range(0, static_cast<int>(unlockList.size()));
    randomSpriteItemReward = unlockList[static_cast<size_t>(pick)];
    if (GameData::UserData* user = User()) {
        // Saved with the choice, so the next Awake finds this hat instead of drawing another.
        user->currentItemBonus = randomSpriteItemReward;
        Database::SaveData();
    }
    ShowItemPicture(spriteShow, ItemType::Hat, randomSpriteItemReward);
}

void UnlockItemLayer::ShowProgressText(float fill) {
    engine::Text* text = progress.get();
    if (!text) return;
    char buffer[16];
    // The small addition keeps rounding error from losing a percent: 49.99999 would otherwise be
    // cut to 49. A fill of 0.333 shows 66%.
    const int percent = static_cast<int>((1.0f - fill) * 100.0f + 1e-4f);
    const auto out = fmt::format_to_n(buffer, std::size(buffer), "{}%", percent).out;
    text->SetText(std::string_view(buffer, static_cast<size_t>(out - buffer)));
}

void UnlockItemLayer::IncreaseToUnlock(bool speedBoost) {
    GameData::UserData* user = User();
    if (!user) return;
    // A step still filling lands first, so a boost counts from where the bar is going.
    fill_.Kill(true);
    // With an UpgradeTime of 3 and 2 steps saved, a boost gives 4, one past the goal; the fill is
    // held at 0 and FinishStep drops the extra step.
    end = std::clamp(user->unlockProgress, 0, UpgradeTime - 1) + 1 + (speedBoost ? 1 : 0);
    engine::Image* image = imageFill.get();
    if (!image) {
        // No image means no tween to complete, so the step is settled directly.
        FinishStep();
        return;
    }
    const engine::Ref<engine::Image> imageRef(image);
    fill_ = engine::Tweens::To<float>([imageRef] { return imageRef ? imageRef->fillAmount() : 1.0f; },
                                      [this, imageRef](float value) {
                                          if (engine::Image* i = imageRef.get()) i->SetFillAmount(value);
                                          ShowProgressText(value);
                                      },
                                      std::max(0.0f, FillFor(end)), kFillSeconds)
                .SetTarget(*this)
                .SetEase(engine::Ease::InOutQuad)
                .OnComplete([this] { FinishStep(); });
}

void UnlockItemLayer::FinishStep() {
    GameData::UserData* user = User();
    if (!user) return;
    if (end >= UpgradeTime) {
        start = end = 0;
        if (engine::Image* image = imageFill.get()) image->SetFillAmount(1.0f);
        // Reset and saved before the popup opens, so the finished bar is not counted again if the
        // popup is left unanswered.
        user->unlockProgress = 0;
        Database::SaveData();
        if (engine::Text* text = progress.get()) text->SetText("0 %");
        PopupUnlockProgress::Show();
        return;
    }
    if (engine::Image* image = imageFill.get()) image->SetFillAmount(FillFor(end));
    // The count is written when the fill lands, not when the step begins.
    user->unlockProgress = end;
    start = end;
    Database::SaveData();
}

void UnlockItemLayer::WatchAdsToUnlockFaster() {
    AudioAssistant::Shot(TYPE_SOUND::BUTTON);
    _adsShowing.Offer(*this, engine::Bind<&UnlockItemLayer::OnCompleteAds>(this), "UnlockFasterAds",
                      "WatchAdsToUnlockFaster");
}

void UnlockItemLayer::OnCompleteAds(int /*value*/) {
    // Frees the button for another request, then adds two steps: from a saved count of 0 the bar
    // heads for 2.
    _adsShowing.Done();
    IncreaseToUnlock(true);
}

}  // namespace ovorun
