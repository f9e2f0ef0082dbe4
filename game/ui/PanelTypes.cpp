/*
 * Turns panel identifiers and layer types into their names through two plain switches. The
 * identifier names are more than log text: GameHelper::GetPanelType searches them for "Screen",
 * "Popup" and "Noti" to choose a panel's layer, so changing a string here can move a panel to
 * another layer. The returned views point at string literals, which stay valid for the whole run.
 */
#include "game/ui/PanelTypes.h"

namespace ovorun {

std::string_view ToString(UI_PANEL id) {
    switch (id) {
        case UI_PANEL::NONE:
            return "NONE";
        case UI_PANEL::MainScreen:
            return "MainScreen";
        case UI_PANEL::PopupSetting:
            return "PopupSetting";
        case UI_PANEL::PopupRate:
            return "PopupRate";
        case UI_PANEL::PopupGift:
            return "PopupGift";
        case UI_PANEL::VictoryScreen:
            return "VictoryScreen";
        case UI_PANEL::DefeatScreen:
            return "DefeatScreen";
        case UI_PANEL::ContinueScreen:
            return "ContinueScreen";
        case UI_PANEL::PopupTutorial:
            return "PopupTutorial";
        case UI_PANEL::PopupNoInternet:
            return "PopupNoInternet";
        case UI_PANEL::PopupWarning:
            return "PopupWarning";
        case UI_PANEL::PlayScreen:
            return "PlayScreen";
        case UI_PANEL::PopupReserved12:
            return "PopupReserved12";
        case UI_PANEL::PopupShop:
            return "PopupShop";
        case UI_PANEL::PopupShopButton:
            return "PopupShopButton";
        case UI_PANEL::PopupChest:
            return "PopupChest";
        case UI_PANEL::PopupWheel:
            return "PopupWheel";
        // "Screen" is matched anywhere in the name, so this leading one gives SCREEN just as the
        // ending of "PlayScreen" does.
        case UI_PANEL::ScreenTreasure:
            return "ScreenTreasure";
        case UI_PANEL::PopupShopPreview:
            return "PopupShopPreview";
        case UI_PANEL::PopupPopupUnlockProgess:
            return "PopupPopupUnlockProgess";
        case UI_PANEL::PopupUnlockProgress:
            return "PopupUnlockProgress";
        case UI_PANEL::PopupOfferNewItem:
            return "PopupOfferNewItem";
        // Contains none of the three searched words, so its layer comes out as NONE.
        case UI_PANEL::Pv_Place_Holder:
            return "Pv_Place_Holder";
    }
    // Reached only by a value cast from outside the enum; "Unknown" matches no layer rule either,
    // so such an identifier also gets NONE.
    return "Unknown";
}

std::string_view ToString(PANEL_TYPE type) {
    switch (type) {
        case PANEL_TYPE::NONE:
            return "NONE";
        case PANEL_TYPE::UI:
            return "UI";
        case PANEL_TYPE::SCREEN:
            return "SCREEN";
        case PANEL_TYPE::POPUP:
            return "POPUP";
        case PANEL_TYPE::NOTIFICATION:
            return "NOTIFICATION";
        case PANEL_TYPE::LOADING:
            return "LOADING";
    }
    return "Unknown";
}

}  // namespace ovorun
