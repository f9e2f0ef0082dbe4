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
#include "game/screens/MainScreen.h"
#include "game/screens/PlayScreen.h"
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

// The top row: settings, level, coins.
constexpr float kTopRowY = -(kStatusBar + 24.0f);
constexpr float kTopButton = 130.0f;
// Where the hints sit: the lower third, over the thumb.
constexpr float kHintY = kBanner + 200.0f;
// The big bottom buttons.
constexpr Vector2 kBottomButton{640.0f, 180.0f};
constexpr float kBottomButtonY = kBanner + 110.0f;
// Round pre-run buttons on the sides, with a caption under each.
constexpr float kSideButton = 150.0f;

// Icons the kit does not name.
constexpr uint32_t kIconBolt = 0xF0E7;
constexpr uint32_t kIconHeart = 0xF004;
constexpr uint32_t kIconLegs = 0xF1B0;  // paw
constexpr uint32_t kIconArms = 0xF255;  // fist
constexpr uint32_t kIconBody = 0xF21E;  // heartbeat
constexpr uint32_t kIconHead = 0xF118;  // face
constexpr uint32_t kIconSad = 0xF119;   // frowning face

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
        Hidden(Element("keyLayer", root.transform(), kTop, {0.0f, -(kStatusBar + 300.0f)}, {300.0f, 90.0f}));
    for (int i = 0; i < 3; ++i)
        Icon(Element("Key " + std::to_string(i), keys.transform(), kLeft,
                     {100.0f * static_cast<float>(i), 0.0f}, {90.0f, 90.0f}),
             kIconKey, kInk.WithAlpha(0.5f));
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
    screen.labels.currentLevel = levelBadge("currentLevel", kLeft, kGreen);
    screen.labels.nextLevel = levelBadge("nextLevel", kRight, kBlue);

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

void BuildUpgrade(GameObject& root, PlayScreen& screen) {
    GameObject& layer = Hidden(Stretched("upgradeLayer", root.transform()));
    screen.upgrade.upgradeLayer = layer;
    // The upgrade buttons join this layer with the upgrades; the fight button keeps its place then.
    screen.upgrade.fightBtn = BigButton("fightBtn", layer.transform(), kBottom, {0.0f, kBottomButtonY},
                                        kBottomButton, "FIGHT!", kOrange, kOrangeDark, kIconBolt);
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

    // After a win: the coins the boss landed on, and the claim.
    GameObject& bonus = Hidden(Stretched("bonusCoinLayer", parent));
    screen.runEnd.bonusCoinLayer = bonus;
    GameObject& bonusCard = Element("Card", bonus.transform(), kCentre, {0.0f, -60.0f}, {820.0f, 620.0f});
    Card(bonusCard);
    Title(Element("Title", bonusCard.transform(), kTop, {0.0f, -40.0f}, {700.0f, 130.0f}), "BONUS!", 110.0f,
          kGold);
    GameObject& amount = Element("Amount", bonusCard.transform(), kCentre, {0.0f, 20.0f}, {600.0f, 150.0f});
    engine::RectTransform::Of(amount).pivot = {0.5f, 0.5f};
    Coin(Element("Coin", amount.transform(), kLeft, {20.0f, 0.0f}, {120.0f, 120.0f}));
    screen.coins.coinCollectedText =
        Title(Stretched("coinCollectedText", amount.transform(), 160.0f, 0.0f, 0.0f, 0.0f), "0", 120.0f,
              kGold, TextAnchor::MiddleLeft);
    screen.runEnd.ClaimBtn = BigButton("ClaimBtn", bonusCard.transform(), kBottom, {0.0f, 60.0f},
                                       {560.0f, 170.0f}, "CLAIM", kGreen, kGreenDark, kIconCoin);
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
