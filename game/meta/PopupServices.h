#pragma once
// Puts this folder's popups behind the core's service interfaces, so the game
// flow and the level open them without knowing them: the rating prompt opens
// PopupRate, the no-internet notice PopupNoInternet, a save problem
// PopupWarning. One object in the start scene provides them for the whole run
// (it survives scene loads).

#include <string>

#include "engine/object/Component.h"
#include "game/core/CoreServices.h"

namespace ovorun {

class PopupServices : public engine::Component {
public:
    // How long the save problem stays on screen.
    static constexpr float kSaveProblemSeconds = 5.0f;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Both interfaces name their call Show(), so each gets its own small adapter.
    struct Rate final : RatePrompt {
        void Show() override;
    };
    struct NoInternet final : NoInternetPopup {
        void Show() override;
    };
    // The store is opened before any screen exists: the message waits for one,
    // and the player is told once however many saves fail.
    struct SaveProblem final : SaveProblemNotice {
        void ShowSaveProblem(std::string_view message) override;
        void ShowWhenTheInterfaceIsUp();
        std::string waiting;
        bool told = false;
    };
    Rate rate_;
    NoInternet noInternet_;
    SaveProblem saveProblem_;
};

}  // namespace ovorun
