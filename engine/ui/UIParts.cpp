/*
 * Sorts an object's components into typed slots, so that the layout need not search for them by
 * type each time. Scan does the sorting with a chain of dynamic casts, and the cache repeats it
 * only when a signature over the component ids changes. Cache entries are indexed by the object's
 * id slot.
 */
#include "engine/ui/internal/UIParts.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// The ids of an object's components in order: equal lists mean equal parts.
uint64_t SignatureOf(const GameObject& object) {
    // Each id is xored in before a multiplication, so the order of the components counts as well
    // as their identity.
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    // Tells a new object from an earlier one that used the same slot.
    mix(object.id().generation);
    for (const auto& c : object.components()) {
        const ObjectId id = c->id();
        mix(static_cast<uint64_t>(id.index) << 32 | id.generation);
    }
    return h;
}

}  // namespace

// The first component of each kind wins, and later ones are ignored.
void UIParts::Scan(const GameObject& object, UIParts& parts) {
    parts = UIParts{};
    const Component* transform = &object.transform();
    for (const auto& owned : object.components()) {
        Component* c = owned.get();
        if (c == transform) continue;
        if (auto* rt = dynamic_cast<RectTransform*>(c)) {
            if (!parts.rect) parts.rect = rt;
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            if (parts.graphic) continue;
            parts.graphic = g;
            // Both casts look at the same first graphic, so an Image followed by a Text leaves
            // text null.
            parts.image = dynamic_cast<Image*>(g);
            parts.text = dynamic_cast<Text*>(g);
        } else if (auto* s = dynamic_cast<Selectable*>(c)) {
            if (!parts.selectable) parts.selectable = s;
        } else if (auto* cg = dynamic_cast<CanvasGroup*>(c)) {
            if (!parts.canvasGroup) parts.canvasGroup = cg;
        } else if (auto* lg = dynamic_cast<LayoutGroup*>(c)) {
            if (parts.layoutGroup) continue;
            parts.layoutGroup = lg;
            // A group that is neither horizontal nor a grid counts as a column.
            parts.groupKind = dynamic_cast<HorizontalLayoutGroup*>(lg) ? Group::Row
                              : dynamic_cast<GridLayoutGroup*>(lg)     ? Group::Grid
                                                                       : Group::Column;
        } else if (auto* sr = dynamic_cast<ScrollRect*>(c)) {
            if (!parts.scroll) parts.scroll = sr;
        } else if (auto* m = dynamic_cast<RectMask*>(c)) {
            if (!parts.mask) parts.mask = m;
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (!parts.canvas) parts.canvas = canvas;
        } else if (auto* safe = dynamic_cast<SafeArea*>(c)) {
            if (!parts.safeArea) parts.safeArea = safe;
        }
    }
    // Casting a null selectable gives null, so an object without a control also reads Button;
    // check selectable first.
    parts.controlKind = dynamic_cast<Slider*>(parts.selectable)   ? UIItemKind::Slider
                        : dynamic_cast<Toggle*>(parts.selectable) ? UIItemKind::Toggle
                                                                  : UIItemKind::Button;
}

// The reference holds only until a later call grows the entries.
const UIParts& UIPartsCache::Of(const GameObject& object) {
    const size_t slot = object.id().index;
    // Grows with room to spare: slot 100 resizes to 100 + 50 + 16 = 166 entries.
    if (slot >= entries_.size()) entries_.resize(slot + slot / 2 + 16);
    Entry& e = entries_[slot];
    const uint64_t signature = SignatureOf(object);
    // Enabling or disabling a component does not change the signature, so users of the parts must
    // test that themselves.
    if (e.signature != signature) {
        UIParts::Scan(object, e.parts);
        e.signature = signature;
    }
    return e.parts;
}

}  // namespace engine
