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
#include "game/ui/ShowSprite.h"

namespace ovorun {

using screens::SetShown;

namespace {

constexpr float kShinePeak = 0.85f;     // the highlight's alpha right after a change
constexpr float kShineSeconds = 0.35f;  // its fade back to nothing

// A flash over the bar: the highlight lights up and fades out.
void Shine(engine::Image& shine) {
    engine::Tweens::Kill(shine);
    shine.color.a = kShinePeak;
    engine::Image* image = &shine;  // the tween's target: it ends with the image
    engine::Tweens::To<float>([image] { return image->color.a; }, [image](float a) { image->color.a = a; },
                              0.0f, kShineSeconds)
        .SetTarget(shine);
}

}  // namespace

void PlayScreen::ShowKeyLayer() {
    SetShown(preRun.keyLayer, true);
}

void PlayScreen::SetPartSprite(PlayerHud::Part part, int type) {
    ShowSprite* sprite = power.showSprite.get();
    if (!sprite) return;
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

void PlayScreen::SetHpBar(const engine::Ref<engine::Slider>& barRef,
                          const engine::Ref<engine::Image>& shineRef, engine::Tween& barTween, int hp) {
    engine::Slider* bar = barRef.get();
    if (!bar) return;
    barTween.Kill();
    const float target = std::clamp(static_cast<float>(hp), bar->minValue, bar->maxValue);
    barTween =
        engine::Tweens::To<float>([bar] { return bar->value(); },
                                  [bar](float v) { bar->SetValueWithoutNotify(v); }, target, kHpSeconds)
            .SetTarget(*bar);
    if (engine::Image* shine = shineRef.get()) Shine(*shine);
}

void PlayScreen::UpdatePlayerHp(int playerHp) {
    SetHpBar(fight.playerHpSlider, fight.playerHpShine, playerHpTween_, playerHp);
}

void PlayScreen::UpdateEnemyHp(int enemyHp) {
    SetHpBar(fight.enemyHpSlider, fight.enemyHpShine, enemyHpTween_, enemyHp);
}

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
    if (engine::Slider* bar = fight.lastShotSlider.get()) bar->SetValueWithoutNotify(value);
}

void PlayScreen::ShowLastTouchPrompt(bool visible) {
    SetShown(fight.lastTouchText, visible);
}

void PlayScreen::SetCoinCollected(int collected) {
    coins.coinCollected = collected;
    if (engine::Text* text = coins.coinCollectedText.get()) text->SetNumber(collected);
}

}  // namespace ovorun
