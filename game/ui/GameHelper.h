#pragma once
// Small helpers of the panel system.

#include <string_view>

#include "game/ui/PanelTypes.h"

namespace ovorun {

class GameHelper {
public:
    // By the identifier's name, in this order: contains "Screen" → SCREEN,
    // "Popup" → POPUP, "Noti" → NOTIFICATION, else NONE.
    static PANEL_TYPE GetPanelType(std::string_view key);
    static PANEL_TYPE GetPanelType(UI_PANEL id) { return GetPanelType(ToString(id)); }
};

}  // namespace ovorun
