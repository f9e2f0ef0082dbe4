// The two screens' templates. The play screen is laid out for a portrait phone
// held in one hand: the top 140 units stay free for the status bar and the
// bottom 180 for the banner; what the player reads sits high (level, coins,
// hit points), what the thumb presses sits low (play, fight, claim, restart),
// and the road in between stays clear, because a drag there steers the runner.
// Hints and popups over the road never catch the pointer.
//
// Every button object is named exactly as the screen's field it is wired to:
// the autoplayer and the tests press buttons by name. The buttons of features
// that are not in the game yet (shop, wheel, gift, buffs) are built but left
// hidden and unwired, so no state of the screen can show a button that does
// nothing.

#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/MonsterLook.h"
#include "game/content/ui/PanelTemplates.h"
#include "game/content/ui/UiKit.h"
#include "game/player/CharacterType.h"
#include "game/screens/BonusLayer.h"
#include "game/screens/KeyLayer.h"
#include "game/screens/MainScreen.h"
#include "game/screens/PlayScreen.h"
#include "game/screens/UnlockItemLayer.h"
#include "game/ui/ButtonDelayer.h"
#include "game/ui/ShowSprite.h"

namespace ovorun {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;
using namespace uikit;

// Safe margins of the portrait canvas.
constexpr float kStatusBar = 140.0f;
constexpr float kBanner = 180.0f;
constexpr float kSide = 40.0f;

// Anchors.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kLeft{0.0f, 0.5f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kRight{1.0f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kBottomLeft{0.0f, 0.0f};

// The top row: settings, level, coins.
constexpr float kTopRowY = -(kStatusBar + 24.0f);
constexpr float kTopButton = 130.0f;
// Where the hints sit: the lower third, over the thumb.
constexpr float kHintY = kBanner + 200.0f;
// The big bottom buttons.
constexpr Vector2 kBottomButton{640.0f, 180.0f};
constexpr float kBottomButtonY = kBanner + 110.0f;
// The plain claim comes this late after a win, so the multiplied one is seen first.
constexpr float kPlainClaimDelay = 1.5f;
constexpr float kMeterScale = 1.45f;
// Round pre-run buttons on the sides, with a caption under each.
constexpr float kSideButton = 150.0f;

// The panel's root: stretched over its layer, faded as a whole by its alpha group.
template <typename Panel>
Panel& PanelRoot(GameObject& root) {
    engine::RectTransform::Of(root).SetStretch();
    engine::CanvasGroup& group = root.AddComponent<engine::CanvasGroup>();
    Panel& panel = root.AddComponent<Panel>();
    panel.RootGraphic = group;
    return panel;
}

GameObject& Hidden(GameObject& element) {
    element.SetActive(false);
    return element;
}

// A text that shows over the road: it never takes a press.
Text& Overlay(Text& text) {
    text.raycastTarget = false;
    return text;
}

// "TAP TO ..." with a hand pointing at the thumb's place; nothing in it catches the pointer.
GameObject& Hint(std::string_view name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                 std::string_view words) {
    GameObject& hint = Element(name, parent, anchor, position, {900.0f, 300.0f});
    Overlay(Title(Element("Text", hint.transform(), kTop, {0.0f, 0.0f}, {900.0f, 120.0f}), words, 88.0f));
    Icon(Element("Hand", hint.transform(), kBottom, {0.0f, 0.0f}, {150.0f, 150.0f}), kIconHand, kWhite);
    return hint;
}

// A round button with a short caption under it.
engine::Button& SideButton(std::string_view name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                           uint32_t icon, Color face, Color shade, std::string_view caption) {
    engine::Button& button = RoundButton(name, parent, anchor, position, kSideButton, icon, face, shade);
    Overlay(Title(Element("Caption", button.transform(), kBottom, {0.0f, -58.0f}, {220.0f, 56.0f}), caption,
                  40.0f));
    return button;
}

// A dark pill holding an icon and a number (the coin counter); returns the number.
Text& CounterPill(GameObject& pill, uint32_t icon) {
    Image& face = pill.AddComponent<Image>();
    face.color = kInk.WithAlpha(0.62f);
    face.cornerRadius = 10000.0f;
    face.borderWidth = 5.0f;
    face.borderColor = kInk;
    face.raycastTarget = false;
    Icon(Element("Icon", pill.transform(), kLeft, {8.0f, 0.0f}, {96.0f, 96.0f}), icon);
    GameObject& number = Stretched("Number", pill.transform(), 112.0f, 6.0f, 24.0f, 6.0f);
    return Overlay(Title(number, "0", 64.0f, kWhite, TextAnchor::MiddleCenter));
}

// A hit-point bar with a heart at its outer end and a flash over it.
engine::Slider& HpBar(std::string_view name, engine::Transform& parent, Vector2 anchor, Vector2 position,
                      Color fill, std::string_view caption, bool heartOnLeft, engine::Ref<Image>& shineOut) {
    constexpr Vector2 kSize{380.0f, 64.0f};
    engine::Slider& bar = Bar(name, parent, anchor, position, kSize, fill, PlayScreen::kStartHp);
    bar.SetValueWithoutNotify(PlayScreen::kStartHp);
    GameObject& shine = Stretched("Shine", bar.transform(), 6.0f, 6.0f, 6.0f, 6.0f);
    Image& flash = shine.AddComponent<Image>();
    flash.color = kWhite.WithAlpha(0.0f);
    flash.cornerRadius = 10000.0f;
    flash.raycastTarget = false;
    shineOut = flash;
    Icon(Element("Heart", bar.transform(), heartOnLeft ? kLeft : kRight, {heartOnLeft ? -34.0f : 34.0f, 0.0f},
                 {92.0f, 92.0f}),
         kIconHeart, fill);
    Overlay(Title(Element("Caption", bar.transform(), heartOnLeft ? kTopLeft : kTopRight, {0.0f, 58.0f},
                          {300.0f, 56.0f}),
                  caption, 44.0f, kWhite, heartOnLeft ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight));
    return bar;
}

// ---- The play screen, group by group (the screen's own grouping) ----

void BuildTopRow(GameObject& root, PlayScreen& screen) {
    engine::Transform& parent = root.transform();

    GameObject& levelObject = Element("levelText", parent, kTop, {0.0f, kTopRowY}, {420.0f, 120.0f});
    levelObject.AddComponent<engine::CanvasGroup>();
    screen.labels.levelText = Title(levelObject, "Level 1", 104.0f);
    // Under the level, and gone with it once the run starts.
    screen.labels.recommendPower = Overlay(
        Title(Element("recommendPower", levelObject.transform(), kBottom, {0.0f, -66.0f}, {640.0f, 60.0f}),
              "Recommend power: 0", 46.0f, kGold));

    GameObject& pill = Element("coinLayer", parent, kTopRight, {-kSide, kTopRowY - 10.0f}, {280.0f, 110.0f});
    screen.coins.coinLayer = pill;
    screen.coins.coinTextLayer = CounterPill(pill, kIconCoin);
}

void BuildPreRun(GameObject& root, PlayScreen& screen) {
    // The pre-run layer over the road; the egg island hides it whole.
    GameObject& overlay = Stretched("overlay", root.transform());
    screen.preRun.overlay = overlay;
    engine::Transform& parent = overlay.transform();

    screen.preRun.setting =
        RoundButton("setting", parent, kTopLeft, {kSide, kTopRowY}, kTopButton, kIconGear, kBlue, kBlueDark);

    // The whole road between the top HUD and the banner: a tap anywhere there starts the run.
    GameObject& tapArea = Stretched("tapToPlay", parent, 0.0f, kBanner, 0.0f, kStatusBar + 400.0f);
    // An invisible child takes the press for the button, which itself is drawn as fully there.
    Stretched("TapCatcher", tapArea.transform()).AddComponent<Image>().color = Color::clear;
    engine::Button& tapToPlay = tapArea.AddComponent<engine::Button>();
    tapToPlay.punchScale = 0.0f;  // the road must not wobble
    screen.preRun.tapToPlay = tapToPlay;
    engine::Transform& area = tapArea.transform();

    screen.preRun.tapToPlayTextLayer =
        Hint("tapToPlayTextLayer", area, kBottom, {0.0f, 200.0f}, "TAP TO PLAY");

    // Side buttons: children of the tap area, so the run's start takes them away with it,
    // and in front of it, so a press on one is never a tap to play.
    constexpr float kUpperRow = -140.0f;
    constexpr float kLowerRow = kUpperRow - kSideButton - 110.0f;
    engine::Button& shop =
        SideButton("shop", area, kTopLeft, {kSide, kUpperRow}, kIconCart, kOrange, kOrangeDark, "SHOP");
    Hidden(shop.gameObject());
    GameObject& badge =
        Hidden(Element("notificationShop", shop.transform(), kTopRight, {10.0f, 10.0f}, {52.0f, 52.0f}));
    Image& dot = badge.AddComponent<Image>();
    dot.color = kRed;
    dot.cornerRadius = 10000.0f;
    dot.borderWidth = 5.0f;
    dot.borderColor = kInk;
    dot.raycastTarget = false;
    Overlay(Title(Stretched("Mark", badge.transform()), "!", 40.0f));
    screen.preRun.notificationShop = badge;

    Hidden(SideButton("wheelBtn", area, kTopLeft, {kSide, kLowerRow}, kIconWheel, kPurple,
                      Color::FromBytes(104, 56, 176), "SPIN")
               .gameObject());
    Hidden(SideButton("giftBtn", area, kTopRight, {-kSide, kUpperRow}, kIconGift, kRed,
                      Color::FromBytes(180, 40, 52), "GIFT")
               .gameObject());
    // The egg island is open from the very first run.
    screen.preRun.goToIslandBtn = SideButton("goToIslandBtn", area, kTopRight, {-kSide, kLowerRow},
                                             kIconIsland, kGreen, kGreenDark, "ISLAND");

    // The treasure keys of the run, under the level.
    GameObject& keys =
        Hidden(Element("keyLayer", root.transform(), kTop, {0.0f, -(kStatusBar + 300.0f)}, {330.0f, 110.0f}));
    KeyLayer& keyLayer = keys.AddComponent<KeyLayer>();
    keyLayer.lockSprite = {kIconKey, kInk.WithAlpha(0.45f)};
    keyLayer.unlockSprite = {kIconKey, kGold};
    keyLayer.outOffset = {0.0f, kStatusBar + 420.0f};  // up, off the top edge
    for (int i = 0; i < KeyLayer::kKeys; ++i) {
        GameObject& key = Element("Key " + std::to_string(i), keys.transform(), kLeft,
                                  {110.0f * static_cast<float>(i) + 55.0f, 0.0f}, {100.0f, 100.0f});
        engine::RectTransform::Of(key).pivot = {0.5f, 0.5f};  // shines from its centre
        keyLayer.keySprites[static_cast<size_t>(i)] = Icon(key, kIconKey, kInk.WithAlpha(0.45f));
    }
    screen.preRun.keyLayer = keys;

    // Back from the egg island.
    screen.preRun.exitViewEgg = BigButton("exitViewEgg", root.transform(), kBottom, {0.0f, kBottomButtonY},
                                          {480.0f, 170.0f}, "BACK", kBlue, kBlueDark, kIconBack);
    Hidden(screen.preRun.exitViewEgg->gameObject());
}

void BuildRun(GameObject& root, PlayScreen& screen) {
    engine::Transform& parent = root.transform();

    engine::Slider& progress =
        Bar("processSlider", parent, kTop, {0.0f, -(kStatusBar + 230.0f)}, {520.0f, 54.0f}, kGreen, 100.0f);
    progress.SetValueWithoutNotify(0.0f);
    screen.run.processSlider = progress;
    Hidden(progress.gameObject());
    // This level and the next at the bar's two ends.
    const auto levelBadge = [&progress](std::string_view name, Vector2 anchor, Color face) -> Text& {
        GameObject& badge = Element(name, progress.transform(), anchor, {0.0f, 0.0f}, {96.0f, 96.0f});
        engine::RectTransform::Of(badge).pivot = {0.5f, 0.5f};
        Image& disc = badge.AddComponent<Image>();
        disc.color = face;
        disc.cornerRadius = 10000.0f;
        disc.borderWidth = 6.0f;
        disc.borderColor = kInk;
        disc.raycastTarget = false;
        return Overlay(Title(Stretched("Number", badge.transform(), 8.0f, 8.0f, 8.0f, 8.0f), "1", 52.0f));
    };
    screen.labels.currentLevel = levelBadge("currentLevel", kLeft, kLevelNow);
    screen.labels.nextLevel = levelBadge("nextLevel", kRight, kLevelNext);

    // The buffs' buttons come with the buffs; until then they stay out of the run.
    Hidden(
        RoundButton("shieldBtn", parent, kRight, {-kSide, 120.0f}, kSideButton, kIconShield, kBlue, kBlueDark)
            .gameObject());
    Hidden(RoundButton("magnetBtn", parent, kRight, {-kSide, -80.0f}, kSideButton, kIconMagnet, kRed,
                       Color::FromBytes(180, 40, 52))
               .gameObject());

    // Power gained and lost, just above the runner.
    screen.run.increasePowerText =
        Overlay(Title(Hidden(Element("increasePowerText", parent, kCentre, {0.0f, 220.0f}, {520.0f, 150.0f})),
                      "+ 0", 120.0f, kGreen));
    screen.run.decreasePowerText =
        Overlay(Title(Hidden(Element("decreasePowerText", parent, kCentre, {0.0f, 70.0f}, {520.0f, 150.0f})),
                      "-0", 120.0f, kRed));

    screen.run.tapToBreakEggTextLayer =
        Hidden(Hint("tapToBreakEggTextLayer", parent, kBottom, {0.0f, kHintY}, "TAP TO BREAK THE EGG!"));
}

void BuildFight(GameObject& root, PlayScreen& screen) {
    engine::Transform& parent = root.transform();

    GameObject& layer = Hidden(Stretched("fightLayer", parent));
    screen.fight.fightLayer = layer;
    constexpr float kBarsY = -(kStatusBar + 250.0f);
    screen.fight.playerHpSlider =
        HpBar("playerHpSlider", layer.transform(), kTopLeft, {kSide + 70.0f, kBarsY}, kGreen, "YOU", true,
              screen.fight.playerHpShine);
    screen.fight.enemyHpSlider =
        HpBar("enemyHpSlider", layer.transform(), kTopRight, {-(kSide + 70.0f), kBarsY}, kRed, "BOSS", false,
              screen.fight.enemyHpShine);
    Overlay(Title(Element("Versus", layer.transform(), kTop, {0.0f, kBarsY + 10.0f}, {100.0f, 84.0f}), "VS",
                  60.0f, kGold));

    screen.fight.tapToFightTextLayer =
        Hidden(Hint("tapToFightTextLayer", parent, kBottom, {0.0f, kHintY}, "TAP TO ATTACK!"));

    // The last kick: a gauge the taps fill, then the prompt for the final touch.
    engine::Slider& gauge =
        Bar("lastShotSlider", parent, kBottom, {0.0f, kHintY + 380.0f}, {760.0f, 80.0f}, kOrange, 100.0f);
    gauge.SetValueWithoutNotify(0.0f);
    Overlay(Title(Element("Caption", gauge.transform(), kTop, {0.0f, 70.0f}, {600.0f, 64.0f}), "KICK POWER",
                  52.0f, kGold));
    screen.fight.lastShotSlider = gauge;
    Hidden(gauge.gameObject());
    GameObject& lastTouch =
        Hidden(Element("lastTouchText", parent, kBottom, {0.0f, kHintY}, {900.0f, 170.0f}));
    Overlay(Title(lastTouch, "TAP NOW!", 120.0f, kGold));
    screen.fight.lastTouchText = lastTouch;
}

// One upgrade button: what it grows, the power it adds, and its price in coins
// or a video; a MAX badge replaces the price once the kind is maxed.
void UpgradeButton(std::string_view name, engine::Transform& parent, Vector2 position, std::string_view title,
                   uint32_t icon, Color face, Color shade, PlayScreen::UpgradeKind& kind) {
    constexpr Vector2 kSize{420.0f, 400.0f};
    engine::Button& button = BigButton(name, parent, kBottom, position, kSize, "", face, shade);
    kind.button = button;
    engine::Transform& t = button.transform();
    Overlay(Title(Element("Title", t, kTop, {0.0f, -26.0f}, {380.0f, 80.0f}), title, 66.0f));
    Icon(Element("Icon", t, kTopLeft, {34.0f, -120.0f}, {110.0f, 110.0f}), icon, kWhite);
    kind.powerText = Overlay(Title(Element("powerText", t, kTopRight, {-30.0f, -116.0f}, {230.0f, 120.0f}),
                                   "+2", 100.0f, kGold, TextAnchor::MiddleRight));

    // The price strip: a dark pill with a coin or a video icon before the price.
    GameObject& strip = Element("Price", t, kBottom, {0.0f, 34.0f}, {360.0f, 110.0f});
    Image& pill = strip.AddComponent<Image>();
    pill.color = kInk.WithAlpha(0.55f);
    pill.cornerRadius = kRound;
    pill.raycastTarget = false;
    GameObject& coin = Element("coinIcon", strip.transform(), kLeft, {14.0f, 0.0f}, {82.0f, 82.0f});
    Coin(coin);
    kind.coinIcon = coin;
    GameObject& video = Hidden(Element("adsIcon", strip.transform(), kLeft, {14.0f, 0.0f}, {82.0f, 82.0f}));
    Icon(video, kIconVideo, kWhite);
    kind.adsIcon = video;
    kind.priceText = Overlay(Title(Stretched("priceText", strip.transform(), 100.0f, 4.0f, 16.0f, 4.0f), "200",
                                   58.0f, kWhite, TextAnchor::MiddleCenter));
    GameObject& max = Hidden(Element("maxBadge", t, kBottom, {0.0f, 34.0f}, {300.0f, 110.0f}));
    Image& badge = max.AddComponent<Image>();
    badge.color = kGold;
    badge.cornerRadius = kRound;
    badge.borderWidth = 6.0f;
    badge.borderColor = kInk;
    badge.raycastTarget = false;
    Overlay(Title(Stretched("Text", max.transform()), "MAX", 72.0f));
    kind.maxBadge = max;
}

void BuildUpgrade(GameObject& root, PlayScreen& screen) {
    GameObject& layer = Hidden(Stretched("upgradeLayer", root.transform()));
    screen.upgrade.upgradeLayer = layer;
    engine::Transform& parent = layer.transform();

    // The power bar, high and just under the status bar, so it never covers the creature.
    engine::Slider& bar =
        Bar("powerSlider", parent, kTop, {0.0f, -(kStatusBar + 280.0f)}, {760.0f, 84.0f}, kOrange, 100.0f);
    bar.SetValueWithoutNotify(0.0f);
    screen.upgrade.slider = bar;
    Overlay(Title(Element("Caption", bar.transform(), kTop, {0.0f, 80.0f}, {600.0f, 70.0f}), "POWER", 62.0f,
                  kGold));
    Icon(Element("Bolt", bar.transform(), kLeft, {-40.0f, 0.0f}, {110.0f, 110.0f}), kIconBolt, kGold);
    screen.upgrade.slideValueText =
        Overlay(Title(Stretched("slideValueText", bar.transform()), "0", 64.0f, kWhite));

    // The two upgrades side by side above the thumb, the fight button under them.
    constexpr float kUpgradeY = kBottomButtonY + 230.0f;
    UpgradeButton("upgradeSize", parent, {-225.0f, kUpgradeY}, "SIZE", kIconGrow, kBlue, kBlueDark,
                  screen.upgrade.Of(PlayScreen::EvolveMode::Size));
    UpgradeButton("upgradeDamage", parent, {225.0f, kUpgradeY}, "DAMAGE", kIconArms, kRed,
                  Color::FromBytes(180, 40, 52), screen.upgrade.Of(PlayScreen::EvolveMode::Damage));
    screen.upgrade.fightBtn = BigButton("fightBtn", parent, kBottom, {0.0f, kBottomButtonY}, kBottomButton,
                                        "FIGHT!", kOrange, kOrangeDark, kIconBolt);
}

void BuildPowerSummary(GameObject& root, PlayScreen& screen) {
    GameObject& layer = Hidden(Stretched("showPowerLayer", root.transform()));
    screen.power.showPowerLayer = layer;

    GameObject& card = Element("Card", layer.transform(), kCentre, {0.0f, 120.0f}, {820.0f, 640.0f});
    Card(card);
    screen.power.totalPowerText =
        Title(Element("totalPowerText", card.transform(), kTop, {0.0f, -40.0f}, {700.0f, 130.0f}), "Power: 0",
              100.0f, kOrange);

    // The four parts in two rows, each with its icon.
    struct PartRow {
        const char* name;
        uint32_t icon;
        Vector2 position;
        engine::Ref<Text>* field;
        const char* text;
    };
    const PartRow rows[] = {
        {"legPowerText", kIconLegs, {-190.0f, 30.0f}, &screen.power.legPowerText, "Legs: 3"},
        {"handPowerText", kIconArms, {190.0f, 30.0f}, &screen.power.handPowerText, "Hands: 3"},
        {"bodyPowerText", kIconBody, {-190.0f, -110.0f}, &screen.power.bodyPowerText, "Body: 3"},
        {"headPowerText", kIconHead, {190.0f, -110.0f}, &screen.power.headPowerText, "Head: 3"},
    };
    for (const PartRow& row : rows) {
        GameObject& cell = Element("Part", card.transform(), kCentre, row.position, {360.0f, 110.0f});
        engine::RectTransform::Of(cell).pivot = {0.5f, 0.5f};
        Icon(Element("Icon", cell.transform(), kLeft, {0.0f, 0.0f}, {80.0f, 80.0f}), row.icon, kInk);
        *row.field = Body(Stretched(row.name, cell.transform(), 96.0f, 0.0f, 0.0f, 0.0f), row.text, 54.0f,
                          kInk, TextAnchor::MiddleLeft);
    }

    // The icon of the last part grown, in its kind's colour.
    GameObject& spriteObject =
        Element("showSprite", card.transform(), kBottom, {0.0f, 40.0f}, {120.0f, 120.0f});
    ShowSprite& sprite = spriteObject.AddComponent<ShowSprite>();
    Image& image = Icon(Hidden(Stretched("Image", spriteObject.transform())), kIconStar, kInk);
    sprite.showSpriteImg = image;
    for (int kind = 0; kind < kCharacterKinds; ++kind) {
        const Color color = content::KindColor(kind);
        sprite.legSprites.push_back({kIconLegs, color});
        sprite.armSprites.push_back({kIconArms, color});
        sprite.bodySprites.push_back({kIconBody, color});
        sprite.headSprites.push_back({kIconHead, color});
    }
    screen.power.showSprite = sprite;

    // Next level, or the treasure room with three keys: the same place, one at a time.
    screen.preRun.startGameBtn = BigButton("startGameBtn", layer.transform(), kBottom, {0.0f, kBottomButtonY},
                                           kBottomButton, "NEXT LEVEL", kGreen, kGreenDark, kIconPlay);
    screen.preRun.chestRoomBtn = BigButton("chestRoomBtn", layer.transform(), kBottom, {0.0f, kBottomButtonY},
                                           kBottomButton, "TREASURE", kGold, kOrangeDark, kIconChest);
    Hidden(screen.preRun.chestRoomBtn->gameObject());
}

// The label a BigButton carries.
Text* LabelOf(engine::Button& button) {
    for (engine::Transform* child : button.transform().children())
        if (child->gameObject().name() == "Label") return child->gameObject().GetComponent<Text>();
    return nullptr;
}

// The unlock bar over the bonus card: the hat being earned, the steps so far, and the boost.
void BuildUnlockItemLayer(GameObject& bonus, BonusLayer& layer) {
    // Under the top row (settings, coins), above the card.
    GameObject& element = Element("unlockItemLayer", bonus.transform(), kTop, {0.0f, -(kStatusBar + 200.0f)},
                                  {900.0f, 230.0f});
    Card(element, kInk.WithAlpha(0.8f), 60.0f);
    layer.unlockItemLayer = element;
    UnlockItemLayer& unlock = element.AddComponent<UnlockItemLayer>();
    layer.unlockItem = unlock;
    unlock.SetEnabled(false);  // the bonus layer enables it once the run's offer is settled
    engine::Transform& t = element.transform();

    GameObject& picture = Element("spriteShow", t, kLeft, {20.0f, 0.0f}, {190.0f, 190.0f});
    Image& disc = picture.AddComponent<Image>();
    disc.color = kWhite.WithAlpha(0.16f);
    disc.cornerRadius = kRound;
    disc.raycastTarget = false;
    unlock.spriteShow.image =
        Icon(Stretched("Picture", picture.transform(), 26.0f, 26.0f, 26.0f, 26.0f), kIconStar, kGold);

    Overlay(Title(Element("Caption", t, kTopLeft, {250.0f, -22.0f}, {380.0f, 70.0f}), "NEW HAT", 56.0f, kGold,
                  TextAnchor::MiddleLeft));
    // The bar: green underneath, a dark cover over what is still to go, filling from the right.
    GameObject& bar = Element("progressBar", t, kBottomLeft, {250.0f, 44.0f}, {380.0f, 80.0f});
    Track(bar, 5.0f).raycastTarget = false;
    GameObject& green = Stretched("Done", bar.transform(), 8.0f, 8.0f, 8.0f, 8.0f);
    Image& done = green.AddComponent<Image>();
    done.color = kGreen;
    done.useGradient = true;
    done.gradientBottom = kGreenDark;
    done.cornerRadius = kRound;
    done.raycastTarget = false;
    GameObject& coverObject = Stretched("imageFill", bar.transform(), 8.0f, 8.0f, 8.0f, 8.0f);
    Image& cover = coverObject.AddComponent<Image>();
    cover.color = kInk;
    cover.cornerRadius = kRound;
    cover.fillMethod = Image::FillMethod::Horizontal;
    cover.raycastTarget = false;
    coverObject.transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    unlock.imageFill = cover;
    unlock.progress = Overlay(Title(Stretched("progress", bar.transform()), "0%", 50.0f));

    // The boost: a video for two more steps.
    engine::Button& boost = BigButton("unlockFasterBtn", t, kRight, {-24.0f, 0.0f}, {220.0f, 170.0f}, "",
                                      kPurple, Color::FromBytes(104, 56, 176));
    Icon(Element("Video", boost.transform(), kLeft, {22.0f, 0.0f}, {90.0f, 90.0f}), kIconVideo, kWhite);
    Overlay(Title(Element("Steps", boost.transform(), kRight, {-16.0f, 0.0f}, {100.0f, 100.0f}), "+2", 64.0f,
                  kGold));
    unlock.boostButton = boost;
}

// After a win: the coins the boss landed on, the needle that multiplies them for a video, and the claims.
void BuildBonusLayer(GameObject& root, PlayScreen& screen) {
    GameObject& bonus = Hidden(Stretched("bonusCoinLayer", root.transform()));
    screen.runEnd.bonusCoinLayer = bonus;
    BonusLayer& layer = bonus.AddComponent<BonusLayer>();
    layer.screen = screen;
    screen.runEnd.bonusLayer = layer;

    GameObject& card = Element("Card", bonus.transform(), kCentre, {0.0f, -140.0f}, {900.0f, 1040.0f});
    engine::RectTransform::Of(card).pivot = {0.5f, 0.5f};
    Card(card);
    engine::Transform& t = card.transform();
    Title(Element("Title", t, kTop, {0.0f, -34.0f}, {700.0f, 130.0f}), "BONUS!", 116.0f, kGold);

    // What the video pays at the needle: a coin and "+600".
    GameObject& amount = Element("Amount", t, kTop, {0.0f, -175.0f}, {640.0f, 150.0f});
    Coin(Element("Coin", amount.transform(), kLeft, {40.0f, 0.0f}, {124.0f, 124.0f}));
    layer.moneyText = Title(Stretched("moneyText", amount.transform(), 184.0f, 0.0f, 0.0f, 0.0f), "+0", 124.0f,
                            kGold, TextAnchor::MiddleLeft);

    // The meter: five zones across 500 units, the needle swinging over them.
    GameObject& meter = Element("Meter", t, kTop, {0.0f, -220.0f}, {2.0f * BonusLayer::kNeedleRange, 280.0f});
    // Drawn larger than the needle's range in units, so the zones read at a glance.
    meter.transform().SetLocalScale({kMeterScale, kMeterScale, 1.0f});
    struct Zone {
        float from, to;
        const char* label;
        Color face;
    };
    const Zone zones[] = {
        {-250.0f, -156.0f, "x2", kBlue}, {-156.0f, -63.0f, "x3", kGreen}, {-63.0f, 63.0f, "x5", kOrange},
        {63.0f, 156.0f, "x3", kGreen},   {156.0f, 250.0f, "x2", kBlue},
    };
    for (const Zone& zone : zones) {
        GameObject& cell = Element("Zone", meter.transform(), kTop, {0.5f * (zone.from + zone.to),
                                   BonusLayer::kNeedleY}, {zone.to - zone.from - 6.0f, 110.0f});
        engine::RectTransform::Of(cell).pivot = {0.5f, 0.5f};
        Image& face = cell.AddComponent<Image>();
        face.color = zone.face;
        face.cornerRadius = 24.0f;
        face.borderWidth = 5.0f;
        face.borderColor = kInk;
        face.raycastTarget = false;
        Overlay(Title(Stretched("Label", cell.transform()), zone.label, 58.0f));
    }
    GameObject& needle = Element("indicator", meter.transform(), kTop, {0.0f, BonusLayer::kNeedleY},
                                 {30.0f, 150.0f});
    engine::RectTransform& needleRect = engine::RectTransform::Of(needle);
    needleRect.pivot = {0.5f, 0.5f};
    Image& stick = needle.AddComponent<Image>();
    stick.color = kWhite;
    stick.cornerRadius = kRound;
    stick.borderWidth = 6.0f;
    stick.borderColor = kInk;
    stick.raycastTarget = false;
    layer.indicator = needleRect;

    // The multiplied claim, big; the plain one under it, late and small.
    engine::Button& adsClaim = BigButton("ClaimAdsBtn", t, kBottom, {0.0f, 220.0f}, {660.0f, 180.0f}, "+0",
                                         kPurple, Color::FromBytes(104, 56, 176), kIconCoin);
    layer.ClaimAdsBtn = adsClaim;
    layer.claimBtnText = LabelOf(adsClaim);
    GameObject& badge = Element("adsIndicator", adsClaim.transform(), kTopRight, {24.0f, 30.0f}, {110.0f, 110.0f});
    Image& badgeFace = badge.AddComponent<Image>();
    badgeFace.color = kRed;
    badgeFace.cornerRadius = kRound;
    badgeFace.borderWidth = 6.0f;
    badgeFace.borderColor = kInk;
    badgeFace.raycastTarget = false;
    Icon(Stretched("Icon", badge.transform(), 22.0f, 22.0f, 22.0f, 22.0f), kIconVideo, kWhite);
    layer.adsIndicator = badge;

    engine::Button& claim = BigButton("ClaimBtn", t, kBottom, {0.0f, 50.0f}, {480.0f, 140.0f}, "Just 0", kGreen,
                                      kGreenDark);
    screen.runEnd.ClaimBtn = claim;
    layer.ClaimBtn = claim;
    layer.claimNormalText = LabelOf(claim);
    ButtonDelayer& delayer = bonus.AddComponent<ButtonDelayer>();
    delayer.buttons = {engine::Ref<GameObject>(claim.gameObject())};
    delayer.time = kPlainClaimDelay;
    layer.buttonDelayer = delayer;

    BuildUnlockItemLayer(bonus, layer);
}

void BuildRunEnd(GameObject& root, PlayScreen& screen) {
    engine::Transform& parent = root.transform();

    // Game over: the road dims, a card says so, restart or continue by video.
    GameObject& gameOver = Hidden(Stretched("gameOverLayer", parent));
    screen.runEnd.gameOverLayer = gameOver;
    gameOver.AddComponent<Image>().color = kDim;  // and holds back taps meant for the road
    GameObject& card = Element("Card", gameOver.transform(), kCentre, {0.0f, 60.0f}, {840.0f, 900.0f});
    Card(card);
    Icon(Element("Icon", card.transform(), kTop, {0.0f, -40.0f}, {140.0f, 140.0f}), kIconSad, kRed);
    Title(Element("Title", card.transform(), kTop, {0.0f, -190.0f}, {760.0f, 150.0f}), "FAILED", 136.0f,
          kRed);
    Body(Element("Subtitle", card.transform(), kTop, {0.0f, -340.0f}, {720.0f, 70.0f}),
         "Watch a video to keep running", 44.0f);
    screen.runEnd.continueBtn =
        BigButton("continueBtn", card.transform(), kBottom, {0.0f, 290.0f}, {640.0f, 170.0f}, "CONTINUE",
                  kPurple, Color::FromBytes(104, 56, 176), kIconVideo);
    screen.runEnd.restartBtn = BigButton("restartBtn", card.transform(), kBottom, {0.0f, 70.0f},
                                         {640.0f, 170.0f}, "RESTART", kGreen, kGreenDark, kIconRetry);
    // The fade to black before the level starts again.
    GameObject& fade = Stretched("failed", gameOver.transform());
    Image& black = fade.AddComponent<Image>();
    black.color = Color::black;
    black.raycastTarget = false;
    engine::CanvasGroup& fadeGroup = fade.AddComponent<engine::CanvasGroup>();
    fadeGroup.SetAlpha(0.0f);
    fadeGroup.blocksRaycasts = false;
    screen.runEnd.failed = fadeGroup;

    BuildBonusLayer(root, screen);
}

}  // namespace

PanelTemplate MainScreenTemplate() {
    return {UI_PANEL::MainScreen, engine::Template("MainScreen", [](GameObject& root) {
                MainScreen& screen = PanelRoot<MainScreen>(root);
                // The screen hands over to the play screen at once; these stay for the record.
                GameObject& notice = Hidden(Element("canBuySkinNotice", root.transform(), kTopRight,
                                                    {-kSide, -kStatusBar}, {52.0f, 52.0f}));
                screen.canBuySkinNotice = notice;
                screen.myGoldLb = Overlay(Body(Hidden(Element("myGoldLb", root.transform(), kTopRight,
                                                              {-kSide, -kStatusBar}, {300.0f, 80.0f})),
                                               "", 48.0f, kWhite));
                screen.levelLb = Overlay(Body(
                    Hidden(Element("levelLb", root.transform(), kTop, {0.0f, -kStatusBar}, {400.0f, 80.0f})),
                    "", 48.0f, kWhite));
            })};
}

PanelTemplate PlayScreenTemplate() {
    return {UI_PANEL::PlayScreen, engine::Template("PlayScreen", [](GameObject& root) {
                PlayScreen& screen = PanelRoot<PlayScreen>(root);
                // Back to front: the road's layers first, the run's end over everything.
                BuildRun(root, screen);
                BuildFight(root, screen);
                BuildPreRun(root, screen);
                BuildTopRow(root, screen);
                BuildUpgrade(root, screen);
                BuildPowerSummary(root, screen);
                BuildRunEnd(root, screen);
            })};
}

}  // namespace ovorun
