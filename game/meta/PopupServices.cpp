/*
 * Connects the core's popup interfaces to the popups themselves. Awake provides three adapters
 * that are members of this component, so OnDestroy has to withdraw them before they go. The rating
 * and no-internet calls open their popup at once, while a save problem is stored and tried again
 * on each Update until a screen exists.
 */
#include "game/meta/PopupServices.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/meta/PopupNoInternet.h"
#include "game/meta/PopupRate.h"
#include "game/meta/PopupWarning.h"
#include "game/ui/GUIManager.h"

namespace ovorun {

void PopupServices::Rate::Show() {
    PopupRate::Show();
}

void PopupServices::NoInternet::Show() {
    PopupNoInternet::Show();
}

void PopupServices::SaveProblem::ShowSaveProblem(std::string_view message) {
    // Set on the first call, not when the popup opens, so a second message is dropped even while
    // the first still waits.
    if (told) return;
    told = true;
    waiting = message;
    ShowWhenTheInterfaceIsUp();
}

void PopupServices::SaveProblem::ShowWhenTheInterfaceIsUp() {
    // Once the message has been handed over it is empty, so the later calls from Update end at the
    // first test.
    if (waiting.empty() || !GUIManager::HasInstance() || !GUIManager::Instance()->GetCurrentScreen()) return;
    PopupWarning::Show(waiting, kSaveProblemSeconds);  // a panel that can't be made is logged there, once
    waiting.clear();
}

void PopupServices::Update() {
    saveProblem_.ShowWhenTheInterfaceIsUp();
}

void PopupServices::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Engine& engine = engine::Engine::Current();
    engine.Provide<RatePrompt>(&rate_);
    engine.Provide<NoInternetPopup>(&noInternet_);
    engine.Provide<SaveProblemNotice>(&saveProblem_);
}

void PopupServices::OnDestroy() {
    // Withdrawn only while still ours: a later provider stays.
    engine::Engine& engine = engine::Engine::Current();
    if (engine.Service<RatePrompt>() == &rate_) engine.Provide<RatePrompt>(nullptr);
    if (engine.Service<NoInternetPopup>() == &noInternet_) engine.Provide<NoInternetPopup>(nullptr);
    if (engine.Service<SaveProblemNotice>() == &saveProblem_) engine.Provide<SaveProblemNotice>(nullptr);
}

}  // namespace ovorun
