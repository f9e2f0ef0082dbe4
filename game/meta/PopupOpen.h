#pragma once
// How the popups of this folder ask for their panel: from the panel manager
// that lives for the whole run, or not at all when there is none (a scene
// built without the interface, a test of something else). The manager logs
// why it could not make a panel; a missing manager is logged here.

#include "engine/log/Log.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PanelTypes.h"

namespace ovorun {

template <typename T>
T* OpenPopup(UI_PANEL id) {
    if (!GUIManager::HasInstance()) {
        engine::Log::Warning("[{}] There is no panel manager, so the popup is not shown.", ToString(id));
        return nullptr;
    }
    return GUIManager::Instance()->NewPanelAs<T>(id);
}

}  // namespace ovorun
