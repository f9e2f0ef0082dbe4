#include "game/screens/ItemPicture.h"

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Pictures.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/ItemModels.h"

namespace ovorun {

namespace {

// Font Awesome 4.7 glyphs standing for each kind.
constexpr std::array<uint32_t, 3> kKindGlyph{
    0xF19D,  // hat: a cap
    0xF1D8,  // wing: a paper plane
    0xF1B0,  // pet: a paw
};

// Bright colours a phone shows well, cycled by item number.
constexpr std::array<engine::Color, 7> kPalette{
    engine::Color::FromBytes(255, 96, 96),  engine::Color::FromBytes(255, 170, 40),
    engine::Color::FromBytes(250, 220, 60), engine::Color::FromBytes(96, 210, 96),
    engine::Color::FromBytes(64, 170, 255), engine::Color::FromBytes(170, 110, 255),
    engine::Color::FromBytes(255, 110, 200),
};

}  // namespace

std::span<const uint32_t> ItemKindGlyphs() {
    return kKindGlyph;
}

void ShowItemPicture(const ItemPicture& slot, ItemType type, int number) {
    const bool known = ItemCatalog::IsItem(type, number);
    if (!known)
        engine::Log::Error("[ItemPicture] {} {} is not an item; the picture stays empty.", ItemCatalog::Name(type),
                           number);
    if (engine::Image* image = slot.image.get()) {
        // The model's own picture; the kind's glyph in the item's colour where there is none.
        image->picture = known ? content::ItemPictureKey(type, number) : std::string();
        // A picture not drawn (yet, or ever: headless) would leave the slot empty.
        if (!image->picture.empty() &&
            (!engine::Engine::HasCurrent() || !engine::Pictures::Of(engine::Engine::Current()).Find(image->picture)))
            image->picture.clear();
        const bool glyph = known && image->picture.empty();
        image->SetIcon(glyph ? kKindGlyph[static_cast<size_t>(type)] : 0, image->iconFont);
        image->color = !known  ? engine::Color::clear
                       : glyph ? kPalette[static_cast<size_t>(number) % kPalette.size()]
                               : engine::Color::white;
    }
    if (engine::Text* name = slot.name.get()) name->SetText(known ? content::ItemDisplayName(type, number) : "");
}

}  // namespace ovorun
