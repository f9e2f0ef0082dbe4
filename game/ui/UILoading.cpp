#include "game/ui/UILoading.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Math.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/ui/UIProgressBar.h"

namespace ovorun {

namespace {
constexpr float kWobbleDegrees = 6.0f;
constexpr float kWobbleSpeed = 5.0f;  // radians per second
}  // namespace

void UILoading::Write(std::string_view text) {
    if (engine::Text* label = LoadingLb.get()) label->SetText(text);
}

void UILoading::Progress(float value) {
    driven_ = true;  // whoever reports progress owns the bar from now on
    if (UIProgressBar* bar = ProgressBar.get()) bar->SetValue(engine::Mathf::Clamp01(value), true);
}

void UILoading::Show() {
    gameObject().SetActive(true);
}

void UILoading::Hide() {
    gameObject().SetActive(false);
}

bool UILoading::isShown() const {
    return gameObject().activeInHierarchy();
}

void UILoading::OnEnable() {
    shownFor_ = 0.0f;
    nextStep_ = 0.0f;  // the bar moves from the first frame
    creep_ = 0.0f;
    driven_ = false;
    if (UIProgressBar* bar = ProgressBar.get()) bar->SetValue(0.0f, 0.0f, true);
    // Never creates the game manager: the overlay may be up before it exists.
    if (!hints.empty() && HintLb && GameManager::HasInstance()) {
        const int level = GameManager::Instance()->Data.User.Level;
        HintLb->SetText(hints[static_cast<size_t>(std::max(0, level)) % hints.size()]);
    }
}

void UILoading::Update() {
    // Real time: a load may run while the game's clock is slowed or stopped.
    const float dt = engine::Time::unscaledDeltaTime();
    shownFor_ += dt;
    if (engine::Transform* mascot = Mascot.get())
        mascot->SetLocalEulerAngles({0.0f, 0.0f, kWobbleDegrees * std::sin(kWobbleSpeed * shownFor_)});
    if (!driven_ && shownFor_ >= nextStep_) {
        nextStep_ += kCreepInterval;
        const float from = creep_;
        creep_ += (kCreepLimit - creep_) * kCreepShare;
        if (UIProgressBar* bar = ProgressBar.get()) bar->SetValue(from, creep_);
    }
}

}  // namespace ovorun
