// The HUD seams: what the runner, the boss and the bonus zone show through the
// screen. Called during the run, some every frame (the last-shot gauge), so
// nothing here allocates except the hit-point tweens, made once per hit.

#include "game/screens/PlayScreen.h"

#include <algorithm>

#include "engine/render/Color.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenElements.h"
#include "engine/tween/Ease.h"
#include "game/ui/ShowSprite.h"

namespace ovorun {

using screens::SetShown;

namespace {

// Also sets the fade's speed: StepHpBar takes off 0.85 / 0.35, about 2.43 alpha per second.
constexpr float kShinePeak = 0.85f;     // the highlight's alpha right after a change
constexpr float kShineSeconds = 0.35f;  // its fade back to nothing

}  // namespace

void PlayScreen::ShowKeyLayer() {
    SetShown(preRun.keyLayer, true);
}

void PlayScreen::SetPartSprite(PlayerHud::Part part, int type) {
    ShowSprite* sprite = power.showSprite.get();
    if (!sprite) return;
    // There is no default case, so a part added to the enum changes nothing on the summary until
    // it gets its own case here.
    switch (part) {
        case PlayerHud::Part::Leg:
            sprite->SetLegSprite(type);
            break;
        case PlayerHud::Part::Arm:
            sprite->SetArmSprite(type);
            break;
        case PlayerHud::Part::Body:
            sprite->SetBodySprite(type);
            break;
        case PlayerHud::Part::Head:
            sprite->SetHeadSprite(type);
            break;
    }
}

// Only records the target and lights the highlight; StepHpBar does the moving. The ease starts
// from the value now on the bar, so a hit during an earlier ease carries on from there without a
// jump.
void PlayScreen::SetHpBar(const engine::Ref<engine::Slider>& barRef, HpBarMotion& motion, int hp) {
    const engine::Slider* bar = barRef.get();
    if (!bar) return;
    motion.from = bar->value();
    // Hit points outside the slider's range stop at its ends, so a blow that takes them below the
    // minimum just empties the bar.
    motion.to = std::clamp(static_cast<float>(hp), bar->minValue, bar->maxValue);
    motion.elapsed = 0.0f;
    motion.moving = true;
    motion.shine = kShinePeak;
}

void PlayScreen::StepHpBar(const engine::Ref<engine::Slider>& barRef, const engine::Ref<engine::Image>& shineRef,
                           HpBarMotion& motion, float dt) {
    // The highlight fades before the check on `moving`, because it lasts 0.35 s and the bar
    // arrives after 0.25 s; behind that check it would freeze half faded.
    if (engine::Image* shine = shineRef.get()) {
        motion.shine = std::max(0.0f, motion.shine - dt * kShinePeak / kShineSeconds);
        shine->color.a = motion.shine;
    }
    if (!motion.moving) return;
    engine::Slider* bar = barRef.get();
    if (!bar) {
        motion.moving = false;
        return;
    }
    motion.elapsed += dt;
    // Capped at 1 so that a long frame lands on the target instead of passing it. From 30 to 20,
    // after 0.125 s, t is 0.5, the ease gives 0.75 and the bar stands at 22.5.
    const float t = std::min(1.0f, motion.elapsed / kHpSeconds);
    bar->SetValueWithoutNotify(motion.from + (motion.to - motion.from) * engine::Evaluate(engine::Ease::OutQuad, t));
    motion.moving = t < 1.0f;
}

void PlayScreen::ResetHpBar(const engine::Ref<engine::Slider>& barRef, const engine::Ref<engine::Image>& shineRef,
                            HpBarMotion& motion, float value) {
    // Drops any ease in progress; otherwise the next StepHpBar would pull the bar away from the
    // value set here.
    motion = {};
    if (engine::Slider* bar = barRef.get()) bar->SetValueWithoutNotify(value);
    if (engine::Image* shine = shineRef.get()) shine->color.a = 0.0f;
}

void PlayScreen::UpdatePlayerHp(int playerHp) {
    SetHpBar(fight.playerHpSlider, playerHpMotion_, playerHp);
}

void PlayScreen::UpdateEnemyHp(int enemyHp) {
    SetHpBar(fight.enemyHpSlider, enemyHpMotion_, enemyHp);
}

// All four arguments have the same type, so a swapped pair compiles and puts the power under the
// wrong part: the order is body, hands, legs, head.
void PlayScreen::SetPowerLabels(std::string_view body, std::string_view hands, std::string_view legs,
                                std::string_view head) {
    if (engine::Text* text = power.bodyPowerText.get()) text->SetText(body);
    if (engine::Text* text = power.handPowerText.get()) text->SetText(hands);
    if (engine::Text* text = power.legPowerText.get()) text->SetText(legs);
    if (engine::Text* text = power.headPowerText.get()) text->SetText(head);
}

void PlayScreen::ShowLastShotGauge(bool visible) {
    SetShown(fight.lastShotSlider, visible);
}

void PlayScreen::SetLastShotGauge(float value) {
    // The value is written as given, in the slider's own 0..100 units, with no easing.
    if (engine::Slider* bar = fight.lastShotSlider.get()) bar->SetValueWithoutNotify(value);
}

void PlayScreen::ShowLastTouchPrompt(bool visible) {
    SetShown(fight.lastTouchText, visible);
}

void PlayScreen::SetCoinCollected(int collected) {
    // Stored before the label is looked up, so the count is kept even when there is no text to
    // show it.
    coins.coinCollected = collected;
    if (engine::Text* text = coins.coinCollectedText.get()) text->SetNumber(collected);
}

}  // namespace ovorun
