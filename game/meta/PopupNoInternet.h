#pragma once
// The notice that the device has no network connection, shown by every
// ad-backed action started offline. It closes itself after three seconds.

#include "engine/object/Ref.h"
#include "game/ui/UIPanel.h"

namespace ovorun {

class PopupNoInternet : public UIPanel {
public:
    static constexpr float kShowSeconds = 3.0f;
    static inline engine::Ref<PopupNoInternet> Instance;

    // Null when the panel cannot be made (logged).
    static PopupNoInternet* Show();

    UI_PANEL GetID() const override { return UI_PANEL::PopupNoInternet; }
    void OnDisappear() override;
};

}  // namespace ovorun
