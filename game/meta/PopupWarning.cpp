/*
 * Opens a notice with the given text and hands its duration to OnAppear as the dismiss timer,
 * clearing Instance when it disappears.
 */
#include "game/meta/PopupWarning.h"

#include "engine/ui/Text.h"
#include "game/meta/PopupOpen.h"

namespace ovorun {

PopupWarning* PopupWarning::Show(std::string_view message, float duration) {
    PopupWarning* popup = OpenPopup<PopupWarning>(UI_PANEL::PopupWarning);
    if (!popup) return nullptr;
    Instance = popup;
    // Set before OnAppear, so the notice never appears with an earlier message.
    if (engine::Text* text = popup->MessageText.get()) text->SetText(message);
    popup->OnAppear(duration);
    return popup;
}

void PopupWarning::OnDisappear() {
    UIPanel::OnDisappear();
    Instance.reset();
}

}  // namespace ovorun
