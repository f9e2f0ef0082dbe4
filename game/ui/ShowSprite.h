#pragma once
// Shows the icon of the body part the creature just grew (the play screen
// drives it). Each list holds one picture per creature kind, indexed by the
// kind's order; order -1 hides the image.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
}

namespace ovorun {

class ShowSprite : public engine::Component {
public:
    // An icon-font glyph and its colour (engine::Image::SetIcon).
    struct Picture {
        uint32_t codepoint = 0;
        engine::Color color = engine::Color::white;
    };

    std::vector<Picture> armSprites, legSprites, bodySprites, headSprites;
    engine::Ref<engine::Image> showSpriteImg;

    void SetLegSprite(int order) { Show(legSprites, order, "leg"); }
    void SetArmSprite(int order) { Show(armSprites, order, "arm"); }
    void SetBodySprite(int order) { Show(bodySprites, order, "body"); }
    void SetHeadSprite(int order) { Show(headSprites, order, "head"); }

private:
    void Show(const std::vector<Picture>& pictures, int order, const char* part);
};

}  // namespace ovorun
