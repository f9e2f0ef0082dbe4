/*
 * Opens the no-connection notice with kShowSeconds as its dismiss time, and keeps Instance set
 * until the panel disappears.
 */
#include "game/meta/PopupNoInternet.h"

#include "game/meta/PopupOpen.h"

namespace ovorun {

PopupNoInternet* PopupNoInternet::Show() {
    PopupNoInternet* popup = OpenPopup<PopupNoInternet>(UI_PANEL::PopupNoInternet);
    if (!popup) return nullptr;
    Instance = popup;
    popup->OnAppear(kShowSeconds);
    return popup;
}

void PopupNoInternet::OnDisappear() {
    UIPanel::OnDisappear();
    Instance.reset();
}

}  // namespace ovorun
