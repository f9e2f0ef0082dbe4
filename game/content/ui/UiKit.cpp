/*
 * Builds the game's common UI pieces out of game objects carrying image, text, button and slider
 * components. Small factories create and place an element, styling functions add a component to an
 * element they are given, and the button and bar builders chain both and return the finished
 * control. Children are created from back to front: face, then gloss, then icon or label. Nothing
 * is kept between calls, and proportions are worked out once from the sizes passed in, so resizing
 * an element later does not rescale its radii, insets or font sizes.
 */
#include "game/content/ui/UiKit.h"

// The look is built from a few layers the renderer draws cheaply: a gradient
// face with a thick ink outline and a hard drop shadow (the "pressable slab" of
// phone games), a translucent gloss band over its upper half, and display-face
// labels with an ink outline and shadow so numbers read over any 3D scene.

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace ovorun::uikit {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Vector2;

// The renderer clamps a corner radius to half the short side: this makes pills and discs.
constexpr float kOutline = 7.0f;
constexpr Color kCoinDark = Color::FromBytes(214, 132, 16);

// Scales the three colour channels and leaves alpha alone, so a translucent colour stays just as
// translucent.
Color Darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}
// The white end of the blend borrows the alpha of c, so lightening a see-through colour does not
// make it more opaque.
Color Lighter(Color c, float t) {
    return Color::Lerp(c, kWhite.WithAlpha(c.a), t);
}

// The element's designed size; stretched elements have none yet, so a fallback.
float ShortSide(GameObject& element, float fallback) {
    const RectTransform& rt = RectTransform::Of(element);
    // With the anchors apart on even one axis, sizeDelta is an offset from the parent's size there
    // and can be zero or negative, so it can't serve as a length.
    if (rt.anchorMin != rt.anchorMax) return fallback;
    return std::min(rt.sizeDelta.x, rt.sizeDelta.y);
}

// A highlight over the upper half of a face.
void Gloss(GameObject& face, float radius, float inset) {
    GameObject& gloss = GameObject::Create("Gloss", &face.transform());
    RectTransform& rt = RectTransform::Of(gloss);
    rt.anchorMin = {0.0f, 0.5f};
    rt.anchorMax = {1.0f, 1.0f};
    rt.pivot = {0.5f, 1.0f};
    // Hung from its top edge, the band moves down by inset and loses the same amount of height, so
    // its lower edge stays on the middle of the face. On a face 100 high with inset 10 it covers
    // 10 to 50 below the top.
    rt.anchoredPosition = {0.0f, -inset};
    rt.sizeDelta = {-2.0f * inset, -inset};
    Image& img = gloss.AddComponent<Image>();
    img.color = kWhite.WithAlpha(0.26f);
    img.cornerRadius = std::max(0.0f, radius - inset);
    img.raycastTarget = false;
}

// An icon with a dark copy under it, so it stands off a gradient face.
void RaisedIcon(GameObject& parent, uint32_t codepoint, Vector2 anchor, Vector2 position, float size) {
    // The coin draws its own outline and colours, so it gets no dark copy and no white tint.
    if (codepoint == kIconCoin) {
        Coin(Element("Icon", parent.transform(), anchor, position, {size, size}));
        return;
    }
    // The drop is 6 for an icon of size 100; below size 50 the floor of 3 takes over so the shadow
    // still shows.
    const float drop = std::max(3.0f, size * 0.06f);
    // The shadow has to be created before the icon, as later siblings draw over earlier ones.
    Icon(Element("IconShadow", parent.transform(), anchor, position + Vector2{0.0f, -drop}, {size, size}),
         codepoint, kInk.WithAlpha(0.55f));
    Icon(Element("Icon", parent.transform(), anchor, position, {size, size}), codepoint, kWhite);
}

}  // namespace

// Adds its own Image, as do Card, Track, Icon and Coin, so give an element to just one of them.
// The depth is how far the shadow falls below the face, which gives the slab its apparent
// thickness.
Image& Slab(GameObject& element, Color face, Color shade, float radius, float depth) {
    Image& img = element.AddComponent<Image>();
    img.color = face;
    img.useGradient = true;
    img.gradientBottom = shade;
    img.cornerRadius = radius;
    img.borderWidth = kOutline;
    img.borderColor = kInk;
    img.shadowOffset = {0.0f, -depth};
    img.shadowSoftness = 3.0f;
    img.shadowColor = kInk.WithAlpha(0.8f);
    return img;
}


GameObject& Element(std::string_view name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    GameObject& element = GameObject::Create(std::string(name), &parent);
    RectTransform::Of(element).SetAnchored(anchor, position, size);
    return element;
}

// The four numbers are gaps to the parent's edges in the order left, bottom, right, top; mind the
// order when they differ, as in the BigButton label.
GameObject& Stretched(std::string_view name, engine::Transform& parent, float left, float bottom, float right,
                      float top) {
    GameObject& element = GameObject::Create(std::string(name), &parent);
    RectTransform::Of(element).SetStretch(left, bottom, right, top);
    return element;
}

// Unlike Slab, it derives the lower gradient colour from the face and uses a wide, soft shadow, so
// it reads as a floating panel and not as something to press.
Image& Card(GameObject& element, Color face, float radius) {
    Image& img = element.AddComponent<Image>();
    img.color = face;
    img.useGradient = true;
    img.gradientBottom = Darker(face, 0.93f);
    img.cornerRadius = radius;
    img.borderWidth = 8.0f;
    img.borderColor = kInk;
    img.shadowOffset = {0.0f, -22.0f};
    img.shadowSoftness = 36.0f;
    img.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.38f};
    return img;
}

engine::Text& Title(GameObject& element, std::string_view text, float size, Color color,
                    engine::TextAnchor align) {
    engine::Text& label = element.AddComponent<engine::Text>(std::string(text));
    label.font = kDisplayFont;
    label.fontSize = size;
    label.color = color;
    label.alignment = align;
    label.bestFit = true;
    // Best fit may shrink a long text down to half the requested size. Outline and shadow are
    // computed from the requested size, not the fitted one.
    label.minSize = size * 0.5f;
    label.outlineWidth = std::max(3.0f, size * 0.08f);
    label.outlineColor = kInk;
    label.shadowOffset = {0.0f, -std::max(3.0f, size * 0.06f)};
    label.shadowColor = kInk.WithAlpha(0.55f);
    return label;
}

engine::Text& Body(GameObject& element, std::string_view text, float size, Color color,
                   engine::TextAnchor align) {
    engine::Text& label = element.AddComponent<engine::Text>(std::string(text));
    label.font = kBodyFont;
    label.fontSize = size;
    label.color = color;
    label.alignment = align;
    label.bestFit = true;
    label.minSize = size * 0.6f;
    return label;
}

// For the coin codepoint the color argument is ignored and the returned Image is the coin's disc.
Image& Icon(GameObject& element, uint32_t codepoint, Color color) {
    if (codepoint == kIconCoin) return Coin(element);
    Image& img = element.AddComponent<Image>();
    img.SetIcon(codepoint);
    img.color = color;
    img.raycastTarget = false;
    return img;
}

// Size the element before calling this: all the coin's proportions come from its short side at
// this moment, or from 96 if it is stretched.
Image& Coin(GameObject& element) {
    const float d = ShortSide(element, 96.0f);
    Image& disc = element.AddComponent<Image>();
    disc.color = Lighter(kGold, 0.15f);
    disc.useGradient = true;
    disc.gradientBottom = Color::Lerp(kGold, kCoinDark, 0.6f);
    disc.cornerRadius = kRound;
    disc.borderWidth = std::max(3.0f, d * 0.07f);
    disc.borderColor = kInk;
    disc.raycastTarget = false;

    // A ring is a clear face with a border drawn outside it.
    const float ringInset = d * 0.2f;
    // For a coin of 100 the inset of 20 leaves a clear face 60 across, and the border of 6 around
    // it brings the ring to 72.
    Image& ring = Stretched("Ring", element.transform(), ringInset, ringInset, ringInset, ringInset)
                      .AddComponent<Image>();
    ring.color = Color::clear;
    ring.cornerRadius = kRound;
    ring.borderWidth = std::max(2.0f, d * 0.06f);
    ring.borderColor = kCoinDark;
    ring.raycastTarget = false;

    // Up is positive y, so this small highlight sits to the upper left of the centre.
    Image& shine =
        Element("Shine", element.transform(), {0.5f, 0.5f}, {-d * 0.2f, d * 0.2f}, {d * 0.16f, d * 0.16f})
            .AddComponent<Image>();
    shine.color = kWhite.WithAlpha(0.75f);
    shine.cornerRadius = kRound;
    shine.raycastTarget = false;
    return disc;
}

// An icon of 0 means no icon, and the label then starts at the plain padding. At height 100 the
// padding is 22, the icon 56 and the gap 8, so a label beside an icon starts at 86. The corner
// radius is 32 there and stops growing at 48, reached at height 150.
engine::Button& BigButton(std::string_view name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                          Vector2 size, std::string_view label, Color face, Color shade, uint32_t icon) {
    GameObject& element = Element(name, parent, anchor, position, size);
    const float radius = std::min(size.y * 0.32f, 48.0f);
    Slab(element, face, shade, radius, std::max(8.0f, size.y * 0.08f));
    Gloss(element, radius, 10.0f);

    const float pad = size.y * 0.22f;
    float labelLeft = pad;
    if (icon != 0) {
        const float iconSize = size.y * 0.56f;
        RaisedIcon(element, icon, {0.0f, 0.5f}, {pad, 0.0f}, iconSize);
        labelLeft = pad + iconSize + size.y * 0.08f;
    }
    Title(Stretched("Label", element.transform(), labelLeft, 8.0f, pad, 8.0f), label, size.y * 0.42f);
    return element.AddComponent<engine::Button>();
}

// The icon is drawn unconditionally; 0 has no special meaning here as it has in BigButton.
engine::Button& RoundButton(std::string_view name, engine::Transform& parent, Vector2 anchor,
                            Vector2 position, float diameter, uint32_t icon, Color face, Color shade) {
    GameObject& element = Element(name, parent, anchor, position, {diameter, diameter});
    Slab(element, face, shade, kRound, std::max(7.0f, diameter * 0.07f));
    Gloss(element, diameter * 0.5f, diameter * 0.1f);
    RaisedIcon(element, icon, {0.5f, 0.5f}, {0.0f, 0.0f}, diameter * 0.54f);
    return element.AddComponent<engine::Button>();
}

// The shadow follows the border: a border of 5 gives a drop of 6 and a softness of 8.
engine::Image& Track(GameObject& element, float border) {
    Image& track = element.AddComponent<Image>();
    track.color = kInk.WithAlpha(0.88f);
    track.cornerRadius = kRound;
    track.borderWidth = border;
    track.borderColor = kInk;
    track.shadowOffset = {0.0f, -border - 1.0f};
    track.shadowSoftness = border + 3.0f;
    track.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.3f};
    return track;
}

engine::Slider& Bar(std::string_view name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                    Vector2 size, Color fill, float maxValue) {
    GameObject& bar = Element(name, parent, anchor, position, size);
    Image& track = Track(bar, 5.0f);
    track.raycastTarget = false;

    // The gap between track and fill is 7 at height 50, but held at 4 for a bar 20 high and at 10
    // for one 80 high.
    const float inset = std::clamp(size.y * 0.14f, 4.0f, 10.0f);
    // The fill lives in this inset area and not directly in the track, so a full bar still keeps
    // the gap around it.
    GameObject& area = Stretched("Fill Area", bar.transform(), inset, inset, inset, inset);
    GameObject& fillObject = Stretched("Fill", area.transform());
    Image& fillImage = fillObject.AddComponent<Image>();
    fillImage.color = Lighter(fill, 0.15f);
    fillImage.useGradient = true;
    fillImage.gradientBottom = Darker(fill, 0.8f);
    fillImage.cornerRadius = kRound;
    fillImage.raycastTarget = false;
    // As a child of the fill, the gloss stretches with it and covers just the filled part.
    Gloss(fillObject, size.y * 0.5f, std::max(2.0f, inset * 0.5f));

    engine::Slider& slider = bar.AddComponent<engine::Slider>();
    // The bar is display only: the player can't drag it, and the caller sets its value through the
    // returned slider.
    slider.interactable = false;
    slider.minValue = 0.0f;
    slider.maxValue = maxValue;
    slider.fillRect = RectTransform::Of(fillObject);
    // A bar is not greyed out for being read-only.
    slider.disabledTint = kWhite;
    return slider;
}

}  // namespace ovorun::uikit
