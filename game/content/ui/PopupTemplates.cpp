// The settings, rating and notice popups. They share one frame: the panel's
// root stretched over its layer with an alpha group (the fade), a dimmer over
// the screen behind, and a content element (the panel's Root canvas) holding
// the card, so the card scales in and out while the dimmer only fades.

#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/meta/PopupNoInternet.h"
#include "game/meta/PopupRate.h"
#include "game/meta/PopupSetting.h"
#include "game/meta/PopupWarning.h"
#include "game/screens/ItemPicture.h"
#include "game/screens/PopupOfferNewItem.h"
#include "game/screens/PopupUnlockProgress.h"
#include "game/ui/OnOffToggleButton.h"

namespace ovorun {

namespace {

using namespace uikit;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::TextAnchor;
using engine::Vector2;

// Frame copies both times into the panel, so the six popups here open and close at one pace, and
// closing is the quicker of the two.
constexpr float kInTime = 0.3f;
constexpr float kOutTime = 0.2f;
constexpr Color kRedDark = Color::FromBytes(178, 36, 48);
constexpr Color kPurpleDark = Color::FromBytes(104, 56, 178);
constexpr Color kGrey = Color::FromBytes(150, 146, 164);
constexpr Color kGreyDark = Color::FromBytes(104, 100, 120);
// Besides the unlit stars, this is the lower shade of the slider knob and of the switch knob, so
// changing it for the rating popup also changes the settings popup.
constexpr Color kStarEmpty = Color::FromBytes(205, 200, 214);

// The shared frame; returns the card.
GameObject& Frame(GameObject& root, UIPanel& panel, Vector2 cardPosition, Vector2 cardSize, bool dimmer,
                  Color face = kPaper) {
    // The caller must have added the panel component already: the lines below fill that
    // component's fields, and the templates depend on them once Frame returns.
    engine::RectTransform::Of(root).SetStretch();
    panel.RootGraphic = root.AddComponent<engine::CanvasGroup>();
    // Popups open over a paused or slowed game as well.
    panel.unscaleTime = true;
    panel.animIn = UIPanel::ANIM_IN::FROM_SCALE;
    panel.animInTime = kInTime;
    panel.animOut = UIPanel::ANIM_OUT::TO_SCALE;
    panel.animOutTime = kOutTime;
    // The dimmer is created before the content, so it lies behind the card. Its Image keeps taking
    // the pointer, which holds taps back from the screen underneath; a popup framed without a
    // dimmer has no such shield.
    if (dimmer) Stretched("Dimmer", root.transform()).AddComponent<Image>().color = kDim;
    GameObject& content = Stretched("Content", root.transform());
    panel.Root = content.AddComponent<engine::Canvas>();
    // The position is measured from the middle of the layer with y pointing up, so the settings
    // card's -20 sets it slightly low and the toast's -460 puts it well into the lower half.
    GameObject& card = Element("Card", content.transform(), {0.5f, 0.5f}, cardPosition, cardSize);
    Card(card, face);
    return card;
}

// A raised face that is decoration only: the popup's buttons take the presses.
Image& Slab(GameObject& element, Color face, Color shade, float radius) {
    // The uikit:: prefix is required. Inside this namespace the local Slab hides the kit's
    // function of the same name, and the local one takes four arguments, so the bare call with
    // five would not compile.
    Image& img = uikit::Slab(element, face, shade, radius, 10.0f);
    img.raycastTarget = false;
    return img;
}

// The title ribbon across a card's top edge.
void Ribbon(GameObject& card, std::string_view title, Color face, Color shade) {
    // The offset of 70 is half the height of 140, so the ribbon lies half above the card's edge
    // and half on it. Change the two together, and keep a card's first content more than 70 below
    // its top.
    GameObject& ribbon = Element("Ribbon", card.transform(), {0.5f, 1.0f}, {0.0f, 70.0f}, {640.0f, 140.0f});
    Slab(ribbon, face, shade, 44.0f);
    Title(Stretched("Title", ribbon.transform(), 30.0f, 14.0f, 30.0f, 14.0f), title, 78.0f);
}

// A round badge with an icon.
GameObject& Badge(GameObject& parent, Vector2 anchor, Vector2 position, float diameter, uint32_t icon,
                  Color face, Color shade) {
    GameObject& badge = Element("Badge", parent.transform(), anchor, position, {diameter, diameter});
    Slab(badge, face, shade, kRound);
    // The glyph is sized from the badge so that both scale together: a 140 badge gets an icon of
    // 78.4 units, the 240 one in the offline popup gets 134.4.
    Icon(Element("Icon", badge.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {diameter * 0.56f, diameter * 0.56f}),
         icon, kWhite);
    return badge;
}

// A settings row: badge, label, and room for a control below the label (or
// beside it, with the label centred).
GameObject& Row(GameObject& card, std::string_view name, float top, uint32_t icon, Color face, Color shade,
                std::string_view label, bool controlBeside = false) {
    // Rows are 170 high and the settings card places them 190 apart (130, 320, 510), which leaves
    // 20 units between neighbours. A taller row needs a wider step there.
    GameObject& row = Element(name, card.transform(), {0.5f, 1.0f}, {0.0f, -top}, {780.0f, 170.0f});
    Badge(row, {0.0f, 0.5f}, {0.0f, 0.0f}, 140.0f, icon, face, shade);
    const Vector2 anchor = controlBeside ? Vector2{0.0f, 0.5f} : Vector2{0.0f, 1.0f};
    // 178 clears the 140 badge by 38 units. With the control below, the label takes from 6 to 82
    // units under the row's top, and the slider begins at 170 - 26 - 58 = 86, so the two miss each
    // other by only 4 units.
    const Vector2 position = controlBeside ? Vector2{178.0f, 0.0f} : Vector2{178.0f, -6.0f};
    // The width of 360 ends the label at 178 + 360 = 538. The haptics switch, 230 wide at the
    // right end of a 780 row, begins at 550, so a wider label would run under it.
    Title(Element("Label", row.transform(), anchor, position, {360.0f, 76.0f}), label, 54.0f, kWhite,
          TextAnchor::MiddleLeft);
    return row;
}

// An interactable volume slider with a knob; the finger may land anywhere on its row.
engine::Slider& VolumeSlider(GameObject& row, std::string_view name) {
    constexpr Vector2 kSize{590.0f, 58.0f};
    // The slider starts at 182 and is 590 long, so it ends at 772, just inside the 780 row.
    engine::Slider& slider = Bar(name, row.transform(), {0.0f, 0.0f}, {182.0f, 26.0f}, kSize, kGreen);
    slider.interactable = true;
    // The knob is a Slab and ignores the pointer, so the track has to catch the finger. Bars
    // elsewhere serve as plain gauges, which is why input is switched on here, on the slider and
    // on its image.
    if (Image* track = slider.GetComponent<Image>()) track->raycastTarget = true;
    // The knob travels the fill's span, so its centre is where the fill ends.
    const float inset = 8.0f;
    // Insets of 8 at both ends leave a travel of 590 - 16 = 574 units: the knob's centre goes from
    // 8 at the lowest value to 582 at the highest.
    GameObject& area = Stretched("Handle Area", slider.transform(), inset, 0.0f, inset, 0.0f);
    GameObject& knob = Element("Handle", area.transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f});
    // The knob is placed by its pivot. With the pivot on its left edge it would sit 44 units, half
    // its width, to the right of the fill's end.
    engine::RectTransform::Of(knob).pivot = {0.5f, 0.5f};
    Image& face = Slab(knob, kWhite, kStarEmpty, kRound);
    face.shadowOffset = {0.0f, -6.0f};
    slider.handleRect = engine::RectTransform::Of(knob);
    slider.targetGraphic = face;
    return slider;
}

// The haptics switch: a pill that shows ON (green, knob right) or OFF (grey, knob left).
OnOffToggleButton& Switch(GameObject& row) {
    GameObject& element =
        Element("hapticToggle", row.transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {230.0f, 116.0f});
    // This image on the switch's own object is the press area for both states. The images inside
    // the two layers turn raycastTarget off, so the switch reacts the same whichever layer is
    // showing.
    Image& hit = element.AddComponent<Image>();
    hit.color = kInk;
    hit.cornerRadius = kRound;
    hit.shadowOffset = {0.0f, -8.0f};
    hit.shadowSoftness = 3.0f;
    hit.shadowColor = kInk.WithAlpha(0.8f);
    OnOffToggleButton& toggle = element.AddComponent<OnOffToggleButton>();

    // Builds one state's complete face, with its own knob and word. The two faces fill the same
    // rectangle, so just one of them may be visible at a time; nothing slides between them.
    const auto layer = [&element](std::string_view name, Color face, Color shade, std::string_view text,
                                  bool on) {
        GameObject& state = Stretched(name, element.transform(), 7.0f, 7.0f, 7.0f, 7.0f);
        Image& img = state.AddComponent<Image>();
        img.color = face;
        img.useGradient = true;
        img.gradientBottom = shade;
        img.cornerRadius = kRound;
        img.raycastTarget = false;
        // The sign follows the anchored end, so the knob always moves inwards. The face is 116 -
        // 14 = 102 high and the knob 90, which leaves 6 above and below, and the same 6 is used at
        // the side.
        const float knobX = on ? -6.0f : 6.0f;
        GameObject& knob =
            Element("Knob", state.transform(), {on ? 1.0f : 0.0f, 0.5f}, {knobX, 0.0f}, {90.0f, 90.0f});
        Image& knobFace = knob.AddComponent<Image>();
        knobFace.color = kWhite;
        knobFace.useGradient = true;
        knobFace.gradientBottom = kStarEmpty;
        knobFace.cornerRadius = kRound;
        knobFace.borderWidth = 5.0f;
        knobFace.borderColor = kInk;
        knobFace.raycastTarget = false;
        // The word is anchored at the end opposite the knob, 22 units in: left for ON, right for
        // OFF.
        GameObject& label = Element("Text", state.transform(), {on ? 0.0f : 1.0f, 0.5f},
                                    {on ? 22.0f : -22.0f, 0.0f}, {100.0f, 70.0f});
        Title(label, text, 44.0f);
        return engine::Ref<GameObject>(state);
    };
    toggle.onLayer = layer("On", kGreen, kGreenDark, "ON", true);
    toggle.offLayer = layer("Off", kGrey, kGreyDark, "OFF", false);
    // Set after both layers are assigned, so the toggle has them when it takes its first value,
    // and without notifying, because building a template is not a change made by the player.
    toggle.SetValueWithoutNotify(true);
    return toggle;
}

}  // namespace

PanelTemplate PopupSettingTemplate() {
    return {UI_PANEL::PopupSetting, engine::Template("PopupSetting", [](GameObject& root) {
                // The panel component comes before the frame, because Frame writes the animation
                // settings, RootGraphic and Root into it. The other popup templates keep the same
                // order.
                PopupSetting& popup = root.AddComponent<PopupSetting>();
                GameObject& card = Frame(root, popup, {0.0f, -20.0f}, {880.0f, 1000.0f}, true);
                Ribbon(card, "SETTINGS", kBlue, kBlueDark);

                // The button stands 40 units out of the card's corner. Measured from the card's
                // middle its left edge is at 440 + 40 - 140 = 340, and the ribbon's right edge is
                // at 320, so they stay 20 apart.
                engine::Button& close = RoundButton("closeBtn", card.transform(), {1.0f, 1.0f},
                                                    {40.0f, 40.0f}, 140.0f, kIconClose, kRed, kRedDark);
                GameObject& music = Row(card, "MusicRow", 130.0f, kIconMusic, kPurple, kPurpleDark, "Music");
                popup.musicSlider = VolumeSlider(music, "musicSlider");
                GameObject& sound = Row(card, "SoundRow", 320.0f, kIconVolume, kOrange, kOrangeDark, "Sound");
                popup.soundSlider = VolumeSlider(sound, "soundSlider");
                // The last row ends 510 + 170 = 680 below the card's top. The OK button's upper
                // edge is at 1000 - 70 - 160 = 770, so a fourth row would need a taller card.
                GameObject& haptic =
                    Row(card, "HapticRow", 510.0f, kIconPhone, kGreen, kGreenDark, "Vibration", true);
                popup.hapticToggleButton = Switch(haptic);

                engine::Button& ok = BigButton("okBtn", card.transform(), {0.5f, 0.0f}, {0.0f, 70.0f},
                                               {460.0f, 160.0f}, "OK", kGreen, kGreenDark);
                // OK and the cross go into the same list, so OK has no confirming role of its own:
                // it is a second way to close.
                popup.closeButtons = {close, ok};
            })};
}

PanelTemplate PopupRateTemplate() {
    return {UI_PANEL::PopupRate, engine::Template("PopupRate", [](GameObject& root) {
                PopupRate& popup = root.AddComponent<PopupRate>();
                GameObject& card = Frame(root, popup, {0.0f, 0.0f}, {900.0f, 860.0f}, true);
                Ribbon(card, "RATE US", kOrange, kOrangeDark);
                Body(Element("Question", card.transform(), {0.5f, 1.0f}, {0.0f, -120.0f}, {760.0f, 180.0f}),
                     "Do you like Ovorun?\nTap a star to rate it!", 50.0f);

                // The order matters: the lit star first, the empty one second. Both use the same
                // glyph and differ only in colour.
                popup.sprStar = {StarSprite{kIconStar, kGold}, StarSprite{kIconStar, kStarEmpty}};
                constexpr float kStar = 150.0f;
                constexpr float kGap = 10.0f;
                for (int i = 0; i < PopupRate::kStarCount; ++i) {
                    // The 2.0 is the middle index of the row: i = 0 gives -320, i = 2 gives 0 and
                    // i = 4 gives 320. If kStarCount changes, this number must change too, or the
                    // row will sit off centre.
                    const float x = (static_cast<float>(i) - 2.0f) * (kStar + kGap);
                    GameObject& star = Element("star" + std::to_string(i), card.transform(), {0.5f, 0.5f},
                                               {x, 20.0f}, {kStar, kStar});
                    // An ink star under a smaller coloured one: a thick outline for a glyph.
                    Image& outline = Icon(star, kIconStar, kInk);
                    outline.raycastTarget = true;
                    // The insets are left, bottom, right, top. They leave a fill of 118 by 118,
                    // and the larger top inset sets it 2 units below the outline's centre.
                    Image& fill = Icon(Stretched("Fill", star.transform(), 16.0f, 14.0f, 16.0f, 18.0f),
                                       kIconStar, kGold);
                    // The press tints the outline: the fill's colour is the star's state.
                    engine::Button& button = star.AddComponent<engine::Button>();
                    button.punchScale = 0.2f;
                    // Image and button share the index, so the button pressed at i belongs to the
                    // star drawn at i. Both arrays have to be filled in the same pass order.
                    popup.imgStar[static_cast<size_t>(i)] = fill;
                    popup.starButtons[static_cast<size_t>(i)] = button;
                }

                // At 200 to either side and 360 wide, the two buttons leave a gap of 40 in the
                // middle and reach 380 from the centre, inside the card's half width of 450.
                popup.cancelButton = BigButton("cancelBtn", card.transform(), {0.5f, 0.0f}, {-200.0f, 70.0f},
                                               {360.0f, 160.0f}, "LATER", kBlue, kBlueDark);
                popup.confirmButton = BigButton("confirmBtn", card.transform(), {0.5f, 0.0f}, {200.0f, 70.0f},
                                                {360.0f, 160.0f}, "RATE", kGreen, kGreenDark, kIconStar);
            })};
}

PanelTemplate PopupWarningTemplate() {
    return {UI_PANEL::PopupWarning, engine::Template("PopupWarning", [](GameObject& root) {
                PopupWarning& popup = root.AddComponent<PopupWarning>();
                GameObject& card =
                    Frame(root, popup, {0.0f, -460.0f}, {900.0f, 230.0f}, false, kInk.WithAlpha(0.94f));
                // A toast: taps go through it to whatever lies behind.
                popup.RootGraphic->blocksRaycasts = false;
                // Frame has already given the card the shared look, so the toast's gold border and
                // rounder corners are applied on top. If the card had no Image, the toast would
                // simply keep the shared look.
                if (Image* face = card.GetComponent<Image>()) {
                    face->borderColor = kGold;
                    face->borderWidth = 6.0f;
                    face->cornerRadius = 60.0f;
                }
                Icon(Element("Icon", card.transform(), {0.0f, 0.5f}, {50.0f, 0.0f}, {120.0f, 120.0f}),
                     kIconWarning, kGold);
                // The left inset of 200 clears the icon, which ends at 50 + 120 = 170. The
                // remaining box is 656 by 182, so longer messages wrap inside it. The text starts
                // empty and is reached through MessageText.
                engine::Text& message =
                    Title(Stretched("MessageText", card.transform(), 200.0f, 24.0f, 44.0f, 24.0f), "", 54.0f);
                message.wrap = true;
                popup.MessageText = message;
            })};
}

PanelTemplate PopupNoInternetTemplate() {
    return {UI_PANEL::PopupNoInternet, engine::Template("PopupNoInternet", [](GameObject& root) {
                // Like the warning toast, this layout builds no button, so there is no press to
                // wire here.
                PopupNoInternet& popup = root.AddComponent<PopupNoInternet>();
                GameObject& card = Frame(root, popup, {0.0f, 0.0f}, {820.0f, 700.0f}, true);
                Ribbon(card, "OFFLINE", kRed, kRedDark);

                GameObject& badge =
                    Badge(card, {0.5f, 1.0f}, {0.0f, -120.0f}, 240.0f, kIconWifi, kBlue, kBlueDark);
                // Font Awesome 4.7 has no crossed-out wifi: a red bar across the badge says it.
                GameObject& slash =
                    Element("Slash", badge.transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {270.0f, 34.0f});
                // The bar is a child of the badge and is made after the icon, so it draws over the
                // glyph and moves with the badge. At 270 long against a diameter of 240, it sticks
                // out 15 units at each end.
                Image& bar = slash.AddComponent<Image>();
                bar.color = kRed;
                bar.cornerRadius = kRound;
                bar.borderWidth = 6.0f;
                bar.borderColor = kInk;
                bar.raycastTarget = false;
                slash.transform().SetLocalEulerAngles({0.0f, 0.0f, -45.0f});

                Title(Element("Title", card.transform(), {0.5f, 0.0f}, {0.0f, 190.0f}, {740.0f, 90.0f}),
                      "No internet connection", 60.0f);
                Body(Element("Message", card.transform(), {0.5f, 0.0f}, {0.0f, 60.0f}, {720.0f, 120.0f}),
                     "Check your Wi-Fi or mobile data\nand try again.", 42.0f);
            })};
}

namespace {

// The item picture of the reward popups: a soft disc with the item's glyph, and its name under it.
ItemPicture PictureSlot(GameObject& card, float top) {
    // Both reward popups pass a top of 120, which starts the disc 50 units below the ribbon's
    // lower edge.
    GameObject& disc = Element("Picture", card.transform(), {0.5f, 1.0f}, {0.0f, -top}, {360.0f, 360.0f});
    Image& face = disc.AddComponent<Image>();
    face.color = kBlue.WithAlpha(0.18f);
    face.cornerRadius = kRound;
    face.borderWidth = 8.0f;
    face.borderColor = kBlue.WithAlpha(0.5f);
    face.raycastTarget = false;
    ItemPicture slot;
    // The star is only the glyph the template starts with. Insets of 50 leave it 260 units inside
    // the 360 disc.
    slot.image = Icon(Stretched("spriteShow", disc.transform(), 50.0f, 50.0f, 50.0f, 50.0f), kIconStar, kGold);
    // 380 is the disc's 360 plus a gap of 20. With a top of 120 the name runs from 500 to 600
    // below the card's top, so content under it must start lower than that.
    slot.name = Title(Element("Name", card.transform(), {0.5f, 1.0f}, {0.0f, -(top + 380.0f)}, {800.0f, 100.0f}),
                      "", 80.0f, kOrange);
    return slot;
}

}  // namespace

PanelTemplate PopupUnlockProgressTemplate() {
    return {UI_PANEL::PopupUnlockProgress, engine::Template("PopupUnlockProgress", [](GameObject& root) {
                PopupUnlockProgress& popup = root.AddComponent<PopupUnlockProgress>();
                GameObject& card = Frame(root, popup, {0.0f, 0.0f}, {900.0f, 1240.0f}, true);
                Ribbon(card, "NEW HAT!", kOrange, kOrangeDark);
                popup.spriteShow = PictureSlot(card, 120.0f);
                // The hat's name shows as its title, in capitals.
                popup.hatName = popup.spriteShow.name;
                popup.spriteShow.name = {};

                GameObject& owned =
                    Element("ownedFx", card.transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {420.0f, 120.0f});
                // The badge covers 90 to 210 below the card's top and so overlaps the disc, which
                // starts at 120. It is created after the picture in order to draw over it.
                Slab(owned, kGreen, kGreenDark, kRound);
                Title(Stretched("Text", owned.transform()), "OWNED!", 64.0f);
                owned.SetActive(false);
                popup.ownedFx = owned;

                // defaultUI and firstTimeUI occupy the same rectangle, so one must be hidden
                // whenever the other shows. The template starts with defaultUI visible.
                popup.defaultUI =
                    Element("defaultUI", card.transform(), {0.5f, 0.0f}, {0.0f, 420.0f}, {800.0f, 90.0f});
                Body(*popup.defaultUI, "Watch a video to wear it!", 46.0f);
                popup.firstTimeUI =
                    Element("firstTimeUI", card.transform(), {0.5f, 0.0f}, {0.0f, 420.0f}, {800.0f, 90.0f});
                Title(*popup.firstTimeUI, "Your first hat is FREE!", 56.0f, kGreen);
                popup.firstTimeUI->SetActive(false);

                popup.ClaimButton = BigButton("ClaimButton", card.transform(), {0.5f, 0.0f}, {0.0f, 220.0f},
                                              {620.0f, 180.0f}, "GET IT!", kPurple, kPurpleDark, kIconVideo);
                engine::Button& ignore = BigButton("ignoreButton", card.transform(), {0.5f, 0.0f}, {0.0f, 50.0f},
                                                   {420.0f, 130.0f}, "No, thanks", kGrey, kGreyDark);
                // The group lets the button's face and label fade as one. The button starts hidden
                // in three ways: transparent, not interactable and inactive. Code that reveals it
                // has to undo all three, through ignoreGroup and ignoreButton.
                engine::CanvasGroup& fade = ignore.gameObject().AddComponent<engine::CanvasGroup>();
                fade.SetAlpha(0.0f);
                ignore.interactable = false;
                ignore.gameObject().SetActive(false);
                popup.ignoreButton = ignore;
                popup.ignoreGroup = fade;
            })};
}

PanelTemplate PopupOfferNewItemTemplate() {
    return {UI_PANEL::PopupOfferNewItem, engine::Template("PopupOfferNewItem", [](GameObject& root) {
                PopupOfferNewItem& popup = root.AddComponent<PopupOfferNewItem>();
                GameObject& card = Frame(root, popup, {0.0f, 0.0f}, {900.0f, 1140.0f}, true);
                Ribbon(card, "KEEP IT?", kPurple, kPurpleDark);
                popup.CloseButton = RoundButton("closeBtn", card.transform(), {1.0f, 1.0f}, {40.0f, 40.0f}, 140.0f,
                                                kIconClose, kRed, kRedDark);
                // Here the slot keeps its name reference, unlike in the hat popup, so the picture
                // and the name are filled together.
                popup.itemSprite = PictureSlot(card, 120.0f);
                Body(Element("Message", card.transform(), {0.5f, 0.0f}, {0.0f, 260.0f}, {800.0f, 120.0f}),
                     "You found it on the road.\nWatch a video to keep it!", 44.0f);
                // The button's upper edge is at 60 + 180 = 240 and the message starts at 260, both
                // from the card's bottom, so a taller button needs the message moved up.
                popup.AcceptButton = BigButton("AcceptButton", card.transform(), {0.5f, 0.0f}, {0.0f, 60.0f},
                                               {620.0f, 180.0f}, "KEEP IT!", kPurple, kPurpleDark, kIconVideo);
            })};
}

}  // namespace ovorun
