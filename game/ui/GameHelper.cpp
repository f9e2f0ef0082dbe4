#include "game/ui/GameHelper.h"

namespace ovorun {

PANEL_TYPE GameHelper::GetPanelType(std::string_view key) {
    // The order matters: "PopupPopupUnlockProgess" and the like are judged by
    // the first rule that matches.
    if (key.find("Screen") != std::string_view::npos) return PANEL_TYPE::SCREEN;
    if (key.find("Popup") != std::string_view::npos) return PANEL_TYPE::POPUP;
    if (key.find("Noti") != std::string_view::npos) return PANEL_TYPE::NOTIFICATION;
    return PANEL_TYPE::NONE;
}

}  // namespace ovorun
