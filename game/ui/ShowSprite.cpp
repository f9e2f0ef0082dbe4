/*
 * Puts the glyph and colour of one list entry on the image, or hides the image when there is
 * nothing to show.
 */
#include "game/ui/ShowSprite.h"

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"

namespace ovorun {

void ShowSprite::Show(const std::vector<Picture>& pictures, int order, const char* part) {
    engine::Image* image = showSpriteImg.get();
    if (!image) return;
    // Tested before the range check, so a deliberate hide logs no error.
    if (order == -1) {
        image->gameObject().SetActive(false);
        return;
    }
    // With 3 pictures, orders 0 to 2 pass, while 3 is logged and hidden.
    if (order < 0 || order >= static_cast<int>(pictures.size())) {
        engine::Log::Error(
            "[ShowSprite] '{}': no {} picture for kind {} (the list has {}); the image is hidden.", name(),
            part, order, pictures.size());
        image->gameObject().SetActive(false);
        return;
    }
    const Picture& picture = pictures[order];
    image->SetIcon(picture.codepoint);
    image->color = picture.color;
    image->gameObject().SetActive(true);
}

}  // namespace ovorun
