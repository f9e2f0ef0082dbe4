#pragma once
// Where the end-of-run screens show one item: a picture slot and the item's
// name under it. The picture is drawn from the item's model; an item without
// one shows its kind's glyph in a colour of its own per number.

#include <cstdint>
#include <span>

#include "engine/object/Ref.h"
#include "game/meta/ItemCatalog.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace ovorun {

struct ItemPicture {
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> name;  // optional
};

// An unknown item empties the slot (and is logged).
void ShowItemPicture(const ItemPicture& slot, ItemType type, int number);

// The icon-font glyphs the slots may show, so they can be rendered ahead.
std::span<const uint32_t> ItemKindGlyphs();

}  // namespace ovorun
