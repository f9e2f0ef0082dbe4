#pragma once
// The game's look for interface content, in one place: the palette, the two
// type faces, the icon codepoints, and builders for the elements every panel
// is made of (a panel root, a dimmer, a card, a label, a big button with a
// label and an icon, a pill counter, a bar). Sizes are canvas units of the
// 1080 × 1920 portrait reference; tap targets are at least 140 units tall.

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/Color.h"
#include "engine/render/TextMesh.h"

namespace engine {
class GameObject;
class Transform;
class Image;
class Text;
class Button;
class Slider;
class RectTransform;
}  // namespace engine

namespace ovorun::uikit {

// Palette.
inline constexpr engine::Color kInk = engine::Color::FromBytes(34, 28, 52);       // outlines, dark text
inline constexpr engine::Color kPaper = engine::Color::FromBytes(255, 252, 244);  // card faces
inline constexpr engine::Color kDim = engine::Color::FromBytes(12, 10, 24, 170);  // behind popups
inline constexpr engine::Color kGreen = engine::Color::FromBytes(88, 204, 72);    // go, play, claim
inline constexpr engine::Color kGreenDark = engine::Color::FromBytes(52, 150, 48);
inline constexpr engine::Color kOrange = engine::Color::FromBytes(255, 160, 40);  // fight, attention
inline constexpr engine::Color kOrangeDark = engine::Color::FromBytes(214, 104, 20);
inline constexpr engine::Color kBlue = engine::Color::FromBytes(64, 156, 255);  // neutral buttons
inline constexpr engine::Color kBlueDark = engine::Color::FromBytes(36, 100, 200);
inline constexpr engine::Color kRed = engine::Color::FromBytes(236, 64, 72);      // lose, damage
inline constexpr engine::Color kGold = engine::Color::FromBytes(255, 206, 48);    // coins
inline constexpr engine::Color kPurple = engine::Color::FromBytes(150, 90, 230);  // rewarded video
inline constexpr engine::Color kWhite = engine::Color::white;
// The level bar's badges, this level and the next: apart in lightness as well as in hue, so they
// stay apart for colour-blind players too (beside kGreen, kBlue turns the same teal under tritanopia).
inline constexpr engine::Color kLevelNow = kGreen;
inline constexpr engine::Color kLevelNext = engine::Color::FromBytes(70, 50, 200);

// A corner radius that the renderer clamps to a pill or a disc.
inline constexpr float kRound = 10000.0f;

// Type faces (FontLibrary names).
inline constexpr const char* kDisplayFont = "Display";
inline constexpr const char* kBodyFont = "Body";
inline constexpr const char* kIconFont = "Icons";

// Icon codepoints of the icon font (Font Awesome 4.7, each checked against the
// installed font file).
// Font Awesome 4.7 has no coin: kIconCoin is a code outside the font that
// Icon() and the buttons draw as a coin (see Coin()).
inline constexpr uint32_t kIconCoin = 0x10C011;
inline constexpr uint32_t kIconKey = 0xF084;
inline constexpr uint32_t kIconGear = 0xF013;
inline constexpr uint32_t kIconCart = 0xF07A;
inline constexpr uint32_t kIconGift = 0xF06B;
inline constexpr uint32_t kIconWheel = 0xF1CD;  // life ring
inline constexpr uint32_t kIconVideo = 0xF03D;
inline constexpr uint32_t kIconLock = 0xF023;
inline constexpr uint32_t kIconPlay = 0xF04B;
inline constexpr uint32_t kIconRetry = 0xF01E;
inline constexpr uint32_t kIconStar = 0xF005;
inline constexpr uint32_t kIconStarEmpty = 0xF006;
inline constexpr uint32_t kIconClose = 0xF00D;
inline constexpr uint32_t kIconWifi = 0xF1EB;
inline constexpr uint32_t kIconWarning = 0xF071;
inline constexpr uint32_t kIconMusic = 0xF001;
inline constexpr uint32_t kIconVolume = 0xF028;
inline constexpr uint32_t kIconPhone = 0xF10B;   // haptics
inline constexpr uint32_t kIconIsland = 0xF1BB;  // tree
inline constexpr uint32_t kIconHand = 0xF0A6;    // tap hints
inline constexpr uint32_t kIconShield = 0xF132;
inline constexpr uint32_t kIconMagnet = 0xF076;
inline constexpr uint32_t kIconChest = 0xF187;  // archive box
inline constexpr uint32_t kIconBack = 0xF060;
inline constexpr uint32_t kIconBolt = 0xF0E7;
inline constexpr uint32_t kIconHeart = 0xF004;
inline constexpr uint32_t kIconLegs = 0xF1B0;  // paw
inline constexpr uint32_t kIconArms = 0xF255;  // fist
inline constexpr uint32_t kIconBody = 0xF21E;  // heartbeat
inline constexpr uint32_t kIconHead = 0xF118;  // face
inline constexpr uint32_t kIconSad = 0xF119;   // frowning face
inline constexpr uint32_t kIconGrow = 0xF065;  // expand
// Every icon above: their glyphs are rendered behind the loading panel, since
// most sit on panels that are built only when first shown.
inline constexpr std::array<uint32_t, 32> kIcons{
    kIconCoin,  kIconKey,    kIconGear,   kIconCart,   kIconGift,  kIconWheel, kIconVideo,
    kIconLock,  kIconPlay,   kIconRetry,  kIconStar,   kIconStarEmpty, kIconClose, kIconWifi,
    kIconWarning, kIconMusic, kIconVolume, kIconPhone, kIconIsland, kIconHand, kIconShield,
    kIconMagnet, kIconChest, kIconBack,   kIconBolt,   kIconHeart, kIconLegs,  kIconArms,
    kIconBody,  kIconHead,   kIconSad,    kIconGrow,
};

// A child element with a RectTransform placed at `position` from `anchor` (pivot = anchor).
engine::GameObject& Element(std::string_view name, engine::Transform& parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// A child stretched over its parent, inset by the given margins.
engine::GameObject& Stretched(std::string_view name, engine::Transform& parent, float left = 0.0f,
                              float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

// A raised face: gradient from `face` to `shade`, ink outline, a hard shadow `depth` units under it.
engine::Image& Slab(engine::GameObject& element, engine::Color face, engine::Color shade, float radius, float depth);
// A rounded card with a dark outline and a soft shadow.
engine::Image& Card(engine::GameObject& element, engine::Color face = kPaper, float radius = 48.0f);
// A display-face label with a dark outline (numbers, titles), or a plain body label.
engine::Text& Title(engine::GameObject& element, std::string_view text, float size,
                    engine::Color color = kWhite,
                    engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
engine::Text& Body(engine::GameObject& element, std::string_view text, float size, engine::Color color = kInk,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter);
// An icon glyph fitted in the element; kIconCoin draws Coin() instead (and ignores `color`).
engine::Image& Icon(engine::GameObject& element, uint32_t codepoint, engine::Color color = kWhite);
// A drawn coin filling the element: a gold disc with a dark outline, a darker
// inner ring and a small shine. Returns the disc.
engine::Image& Coin(engine::GameObject& element);

// A big rounded button: gradient face of `face` to `shade`, dark outline, a
// display-face label and an optional icon left of it. The button object is
// named `name` (the autoplayer and tests press it by that name).
engine::Button& BigButton(std::string_view name, engine::Transform& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, std::string_view label,
                          engine::Color face, engine::Color shade, uint32_t icon = 0);
// A round icon button (settings, shop, gift...).
engine::Button& RoundButton(std::string_view name, engine::Transform& parent, engine::Vector2 anchor,
                            engine::Vector2 position, float diameter, uint32_t icon, engine::Color face,
                            engine::Color shade);
// The dark rounded track every bar sits in, with a `border`-unit outline.
engine::Image& Track(engine::GameObject& element, float border);
// A horizontal bar: a dark track with a coloured fill (Slider, not interactable
// by default, and then its track lets presses through to the game). A control
// sets `interactable` and the track's raycastTarget, and may add a handle.
engine::Slider& Bar(std::string_view name, engine::Transform& parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, engine::Color fill,
                    float maxValue = 1.0f);

}  // namespace ovorun::uikit
