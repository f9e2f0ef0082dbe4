#pragma once
// The rate-the-game popup: five stars, all preselected. Confirming with five
// opens the game's page in the app store; with fewer it only thanks the
// player. Either way the game counts as rated (the game flow then stops
// offering the prompt). Opened by the game flow's delayed rate prompt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/render/Color.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace ovorun {

// How a star looks: an icon glyph and its colour.
struct StarSprite {
    uint32_t icon = 0;
    engine::Color color = engine::Color::white;
};

class PopupRate : public UIPanel {
public:
    static constexpr int kStarCount = 5;
    static constexpr int kPreselectedStar = 4;  // index: five stars
    static constexpr float kThanksSeconds = 2.0f;
    static constexpr const char* kThanksText = "Thanks for your feedback!";
    static constexpr const char* kStorePath = "/store/apps/details";

    static inline engine::Ref<PopupRate> Instance;

    // Template data.
    std::array<engine::Ref<engine::Image>, kStarCount> imgStar;
    std::array<StarSprite, 2> sprStar;  // [0] filled, [1] empty
    // The layout's controls, bound when the popup is made: star i → OnClickRate(i).
    std::array<engine::Ref<engine::Button>, kStarCount> starButtons;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;

    // Selected star, 0..4.
    int starCount = kPreselectedStar;

    // Null when the panel cannot be made (logged).
    static PopupRate* Show();
    // The store's app-details page of `packageId` on `host` ("https://play.google.com"),
    // with the id percent-encoded.
    static std::string StoreAddress(std::string_view host, std::string_view packageId);

    UI_PANEL GetID() const override { return UI_PANEL::PopupRate; }
    void Awake() override;
    void OnAppear(float dismissTimer = 0.0f) override;
    void OnDisappear() override;

    void OnClickRate(int index);
    void OnClickConfirm();
    void OnClickCancel();
    // Star i shows filled exactly when i <= starCount.
    void RefreshStars();

private:
    template <std::size_t I>
    void OnClickStar() {
        OnClickRate(static_cast<int>(I));
    }
    template <std::size_t... I>
    void BindStars(std::index_sequence<I...>);
    void OpenStorePage();
    static void LogRateAction(std::string_view result);
};

}  // namespace ovorun
