#pragma once
// A short notice: a message that closes itself after a given time, toast-like
// (it does not block the screen under it). The ad manager shows its messages
// in it ("No Internet!"), the rating popup its thanks.

#include <string_view>

#include "engine/object/Ref.h"
#include "game/ui/UIPanel.h"

namespace engine {
class Text;
}

namespace ovorun {

class PopupWarning : public UIPanel {
public:
    static inline engine::Ref<PopupWarning> Instance;

    engine::Ref<engine::Text> MessageText;

    // Opens the notice with `message`; it closes itself after `duration`
    // seconds of game time (showing it again restarts the count). Null when
    // the panel cannot be made (logged).
    static PopupWarning* Show(std::string_view message, float duration);

    UI_PANEL GetID() const override { return UI_PANEL::PopupWarning; }
    void OnDisappear() override;
};

}  // namespace ovorun
