#pragma once
// A filled shape or an icon. Without an icon it draws its rect as a rectangle
// with rounded corners (cornerRadius in canvas units; the corners keep their
// size whatever the rect's size, the way a 9-sliced sprite keeps its border),
// optionally with a vertical gradient to `gradientBottom`, a border and a drop
// shadow. With an icon it draws one glyph of an icon font (a codepoint),
// fitted inside the rect keeping its aspect, in `color`. With a picture it
// shows that picture instead.
// Fill (for bars, gauges and wheels): fillAmount 0..1 of the rect is drawn,
// from the left (Horizontal), the bottom (Vertical) or clockwise from the top
// (Radial360, a pie slice of the shape).

#include <cstdint>
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    float cornerRadius = 0.0f;
    bool useGradient = false;
    Color gradientBottom = Color::white;  // the bottom edge's colour when useGradient
    float borderWidth = 0.0f;             // canvas units, drawn outside the rect's fill
    Color borderColor = Color::black;
    Vector2 shadowOffset{0.0f, 0.0f};  // canvas units; a zero offset and softness draw no shadow
    float shadowSoftness = 0.0f;
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.35f};

    FillMethod fillMethod = FillMethod::None;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);  // clamped to 0..1

    // An icon glyph; codepoint 0 draws the shape instead.
    std::string iconFont = "Icons";
    uint32_t iconCodepoint = 0;
    void SetIcon(uint32_t codepoint, std::string font = "Icons") {
        iconCodepoint = codepoint;
        iconFont = std::move(font);
    }

    // A picture of a template by its key (engine/render/Pictures.h), fitted
    // inside the rect keeping its square, tinted by `color`; empty for none.
    // Until the picture is drawn (and always headless) the image shows nothing.
    std::string picture;

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
