#pragma once
// Puts this folder's popups behind the core's service interfaces, so the game
// flow and the level open them without knowing them: the rating prompt opens
// PopupRate, the no-internet notice PopupNoInternet. One object in the start
// scene provides both for the whole run (it survives scene loads).

#include "engine/object/Component.h"
#include "game/core/CoreServices.h"

namespace ovorun {

class PopupServices : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    // Both interfaces name their call Show(), so each gets its own small adapter.
    struct Rate final : RatePrompt {
        void Show() override;
    };
    struct NoInternet final : NoInternetPopup {
        void Show() override;
    };
    Rate rate_;
    NoInternet noInternet_;
};

}  // namespace ovorun
