#pragma once
// Showing and hiding the elements a screen's template wired into it. A
// template may leave an element out (its feature is not in the game yet), so
// every call accepts a reference that names nothing and does nothing with it.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace ovorun::screens {

inline void SetShown(const engine::Ref<engine::GameObject>& element, bool shown) {
    if (engine::GameObject* object = element.get()) object->SetActive(shown);
}

template <typename T>
void SetShown(const engine::Ref<T>& element, bool shown) {
    if (T* component = element.get()) component->gameObject().SetActive(shown);
}

// The element's own flag (its parents may still hide it).
inline bool IsShown(const engine::Ref<engine::GameObject>& element) {
    const engine::GameObject* object = element.get();
    return object && object->activeSelf();
}

template <typename T>
bool IsShown(const engine::Ref<T>& element) {
    const T* component = element.get();
    return component && component->gameObject().activeSelf();
}

inline void Flip(const engine::Ref<engine::GameObject>& element) {
    SetShown(element, !IsShown(element));
}

template <typename T>
void Flip(const engine::Ref<T>& element) {
    SetShown(element, !IsShown(element));
}

}  // namespace ovorun::screens
