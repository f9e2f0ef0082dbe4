#pragma once
// The interface components of one object, found once and kept: layout and the
// draw walk visit every element every frame, and finding components by type
// (dynamic_cast) was most of their cost. An entry is trusted while the
// object's list of components is the same (same ids in the same order); any
// change scans again. Enabled flags are read live by the callers.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/render/UIDrawList.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class LayoutGroup;
class RectMask;
class RectTransform;
class SafeArea;
class ScrollRect;
class Selectable;
class Text;

struct UIParts {
    enum class Group : uint8_t { None, Row, Column, Grid };

    RectTransform* rect = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    Group groupKind = Group::None;
    SafeArea* safeArea = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    Graphic* graphic = nullptr;  // the first; an Image or a Text
    Image* image = nullptr;
    Text* text = nullptr;
    Selectable* selectable = nullptr;
    ScrollRect* scroll = nullptr;
    RectMask* mask = nullptr;
    UIItemKind controlKind = UIItemKind::Button;  // what `selectable` is

    static void Scan(const GameObject& object, UIParts& parts);
};

class UIPartsCache {
public:
    // Valid until the next call for another object may grow the cache; copy what you keep.
    const UIParts& Of(const GameObject& object);

private:
    struct Entry {
        uint64_t signature = 0;
        UIParts parts;
    };
    std::vector<Entry> entries_;  // by object slot index
};

// An enabled component, or null.
template <typename T>
T* EnabledPart(T* component) {
    return component && static_cast<const Component*>(component)->isActiveAndEnabled() ? component : nullptr;
}

}  // namespace engine
