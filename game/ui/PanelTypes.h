#pragma once
// Panel identifiers and the five layers panels sit on. The layer of a panel is
// never stored: GameHelper::GetPanelType derives it from the identifier's name.

#include <cstdint>
#include <string_view>

namespace ovorun {

enum class PANEL_TYPE : int32_t { NONE = 0, UI = 1, SCREEN = 2, POPUP = 3, NOTIFICATION = 4, LOADING = 5 };

enum class UI_PANEL : int32_t {
    NONE = 0,
    MainScreen = 1,
    PopupSetting = 2,
    PopupRate = 3,
    PopupGift = 4,
    VictoryScreen = 5,
    DefeatScreen = 6,
    ContinueScreen = 7,
    PopupTutorial = 8,
    PopupNoInternet = 9,
    PopupWarning = 10,
    PlayScreen = 11,
    PopupReserved12 = 12,  // reserved; no screen opens it
    PopupShop = 13,
    PopupShopButton = 14,
    PopupChest = 15,
    PopupWheel = 16,
    ScreenTreasure = 17,
    PopupShopPreview = 18,
    PopupPopupUnlockProgess = 19,
    PopupUnlockProgress = 20,
    PopupOfferNewItem = 21,
    Pv_Place_Holder = 22,
};

// The identifier's name exactly as spelled above; "Unknown" outside the enum.
std::string_view ToString(UI_PANEL id);
std::string_view ToString(PANEL_TYPE type);

}  // namespace ovorun
