/*
 * Switches the listed toggles by comparing pointers, so a null or unlisted argument turns them all
 * off.
 */
#include "game/ui/UIToggleGroup.h"

#include "game/ui/UIToggle.h"

namespace ovorun {

void UIToggleGroup::Select(const UIToggle* toggle) {
    for (const engine::Ref<UIToggle>& t : listToggle)
        if (UIToggle* each = t.get()) each->Toggle(each == toggle);
}

}  // namespace ovorun
