/*
 * Pointer events only set and clear a pressed flag; LateUpdate turns that flag and the
 * interactable walk into a tint on the target graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (Transform* t = &transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->isActiveAndEnabled()) continue;
        if (!group->interactable) return false;
        // This group's own flag has already counted above; only the groups higher up are skipped.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
}

void Selectable::OnDisable() {
    pressed_ = false;
}

void Selectable::LateUpdate() {
    Graphic* graphic = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!graphic) return;
    if (!baseColorTaken_) {
        baseColorTaken_ = true;
        // Later passes overwrite graphic->color, so reading it again would compound the tint:
        // 0.78, then 0.61.
        baseColor_ = graphic->color;
    }
    const Color& tint = !IsInteractable() ? disabledTint : pressed_ ? pressedTint : normalTint;
    graphic->color = baseColor_ * tint;
}

}  // namespace engine
