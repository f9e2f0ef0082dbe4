#include "game/meta/PopupServices.h"

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "game/meta/PopupNoInternet.h"
#include "game/meta/PopupRate.h"

namespace ovorun {

void PopupServices::Rate::Show() {
    PopupRate::Show();
}

void PopupServices::NoInternet::Show() {
    PopupNoInternet::Show();
}

void PopupServices::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Engine& engine = engine::Engine::Current();
    engine.Provide<RatePrompt>(&rate_);
    engine.Provide<NoInternetPopup>(&noInternet_);
}

void PopupServices::OnDestroy() {
    // Withdrawn only while still ours: a later provider stays.
    engine::Engine& engine = engine::Engine::Current();
    if (engine.Service<RatePrompt>() == &rate_) engine.Provide<RatePrompt>(nullptr);
    if (engine.Service<NoInternetPopup>() == &noInternet_) engine.Provide<NoInternetPopup>(nullptr);
}

}  // namespace ovorun
