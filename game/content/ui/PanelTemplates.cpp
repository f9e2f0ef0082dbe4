/*
 * Builds the object tree behind the panel manager and fills in the manager's references to it.
 * BuildPanelManager makes the root canvas, then one canvas per row of kLayers, then the loading
 * overlay inside the topmost layer, and last the list of panel templates. The order matters
 * because the overlay is parented to a layer that must exist by then. The start scene runs this
 * before it creates the game manager, so the references are in place when start-up reaches the
 * panels.
 */
#include "game/content/ui/PanelTemplates.h"

#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ui/UiKit.h"
#include "game/ui/GUIManager.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIProgressBar.h"

namespace ovorun {

namespace {

using namespace uikit;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Vector2;

// The two sky colours also feed LoadingPanelBackdrop, so changing them here keeps the overlay and
// that flat colour in step.
constexpr Color kSkyTop = Color::FromBytes(86, 196, 255);
constexpr Color kSkyBottom = Color::FromBytes(124, 78, 220);
constexpr Color kShell = Color::FromBytes(255, 246, 226);
constexpr Color kShellShade = Color::FromBytes(236, 214, 176);

// Layers draw in this order, each over the ones before.
struct LayerSlot {
    const char* name;
    int sortingOrder;
    // A pointer to member lets one loop store each canvas in its own field of the manager; a new
    // layer needs a field there and a row below.
    engine::Ref<engine::Canvas> GUIManager::*slot;
};
// The gaps of ten leave room to slip a layer in between. LayerLoading has the highest order, which
// puts the overlay above popups and notifications.
constexpr LayerSlot kLayers[] = {
    {"LayerUI", 10, &GUIManager::LayerUI},           {"LayerScreen", 20, &GUIManager::LayerScreen},
    {"LayerPopup", 30, &GUIManager::LayerPopup},     {"LayerNotify", 40, &GUIManager::LayerNotify},
    {"LayerLoading", 50, &GUIManager::LayerLoading},
};

// A circle is a square element with fully rounded corners. The position is measured from the
// parent's centre. Discs are decoration, so they take no presses.
Image& Disc(GameObject& parent, std::string_view name, Vector2 position, float diameter, Color color) {
    Image& img =
        Element(name, parent.transform(), {0.5f, 0.5f}, position, {diameter, diameter}).AddComponent<Image>();
    img.color = color;
    img.cornerRadius = kRound;
    img.raycastTarget = false;
    return img;
}

// The egg the runner starts as, wobbling while the game loads.
GameObject& Mascot(GameObject& parent) {
    GameObject& egg = Element("Egg", parent.transform(), {0.5f, 0.5f}, {0.0f, 40.0f}, {300.0f, 390.0f});
    Image& shell = egg.AddComponent<Image>();
    shell.color = kShell;
    shell.useGradient = true;
    shell.gradientBottom = kShellShade;
    // Half of the 300 width, so the top and bottom are full half circles joined by a short
    // straight side.
    shell.cornerRadius = 150.0f;
    shell.borderWidth = 10.0f;
    shell.borderColor = kInk;
    shell.shadowOffset = {0.0f, -24.0f};
    shell.shadowSoftness = 30.0f;
    shell.shadowColor = Color{0.0f, 0.0f, 0.0f, 0.3f};
    shell.raycastTarget = false;
    // Each pair is an offset from the egg's centre and a diameter. No clipping is set up here, so
    // a spot has to fit inside the outline by its numbers: the one at x = 72 with diameter 60
    // reaches x = 102, short of the edge at 150.
    for (const auto& [position, size] :
         {std::pair{Vector2{-55.0f, 40.0f}, 80.0f}, std::pair{Vector2{72.0f, -30.0f}, 60.0f},
          std::pair{Vector2{-20.0f, -120.0f}, 50.0f}}) {
        Image& spot = Disc(egg, "Spot", position, size, kGreen);
        spot.borderWidth = 5.0f;
        spot.borderColor = kInk;
    }
    Disc(egg, "Shine", {-70.0f, 125.0f}, 44.0f, kWhite.WithAlpha(0.8f));
    return egg;
}

// Creates the overlay's objects and hands each one that UILoading works with to its fields as it
// goes. The glows and the logo are left out of that, being fixed decoration.
UILoading& BuildLoadingOverlay(engine::Transform& layer) {
    GameObject& root = Stretched("UILoading", layer);
    UILoading& loading = root.AddComponent<UILoading>();
    loading.Root = root.AddComponent<engine::Canvas>();

    Image& background = Stretched("LoadingBG", root.transform()).AddComponent<Image>();
    background.color = kSkyTop;
    background.useGradient = true;
    background.gradientBottom = kSkyBottom;
    // Catches every press: nothing under the overlay is pressed while it is up.
    background.raycastTarget = true;
    loading.LoadingBG = background;
    Disc(root, "Glow", {-360.0f, 700.0f}, 520.0f, kWhite.WithAlpha(0.1f));
    Disc(root, "Glow", {420.0f, -620.0f}, 640.0f, kWhite.WithAlpha(0.08f));

    engine::Text& logo =
        Title(Element("Logo", root.transform(), {0.5f, 0.5f}, {0.0f, 470.0f}, {1000.0f, 280.0f}), "OVORUN",
              230.0f, kGold);
    logo.outlineWidth = 22.0f;
    logo.shadowOffset = {0.0f, -18.0f};

    // Handed over as a transform, since nothing here moves the egg.
    loading.Mascot = Mascot(root).transform();

    GameObject& bar =
        Element("ProgressBar", root.transform(), {0.5f, 0.5f}, {0.0f, -420.0f}, {760.0f, 72.0f});
    Image& track = Track(bar, 6.0f);
    Image& fill = Stretched("FG", bar.transform(), 9.0f, 9.0f, 9.0f, 9.0f).AddComponent<Image>();
    fill.color = kGold;
    fill.useGradient = true;
    fill.gradientBottom = kOrange;
    fill.cornerRadius = kRound;
    fill.fillMethod = Image::FillMethod::Horizontal;
    // Starts empty, so no full bar shows before the first progress arrives.
    fill.SetFillAmount(0.0f);
    fill.raycastTarget = false;
    UIProgressBar& progress = bar.AddComponent<UIProgressBar>();
    progress.BG = track;
    progress.FG = fill;
    loading.ProgressBar = progress;

    loading.LoadingLb =
        Title(Element("LoadingLb", root.transform(), {0.5f, 0.5f}, {0.0f, -320.0f}, {700.0f, 90.0f}),
              "Loading...", 64.0f);
    // Must keep at least one entry: the hint label below takes its first text from front(), which
    // is undefined on an empty list.
    loading.hints = {
        "Pass a gate while one kind of DNA leads, and your monster grows its part!",
        "Four gates of one kind unlock that kind's egg on the island.",
        "In the fight every tap is a hit: tap fast!",
        "Charge the last kick to send the boss far over the bonus blocks.",
        "Three keys open the treasure room.",
    };
    // Anchored to the bottom edge, unlike the centred elements above, so it stays 180 units up
    // whatever the height of the screen.
    engine::Text& hint =
        Body(Element("HintLb", root.transform(), {0.5f, 0.0f}, {0.0f, 180.0f}, {900.0f, 170.0f}),
             loading.hints.front(), 46.0f, kWhite);
    hint.shadowOffset = {0.0f, -4.0f};
    hint.shadowColor = kInk.WithAlpha(0.5f);
    loading.HintLb = hint;
    // Up only while a load runs: the panel manager shows it when one starts.
    root.SetActive(false);
    return loading;
}

}  // namespace

PanelInstance BuildPanelTemplates() {
    PanelInstance templates;
    // This list becomes gui.Prefabs as a whole, so a new panel's template has to be added here to
    // be among them.
    templates.Instances = {
        MainScreenTemplate(), PlayScreenTemplate(),   PopupSettingTemplate(),
        PopupRateTemplate(),  PopupWarningTemplate(), PopupNoInternetTemplate(),
        PopupUnlockProgressTemplate(), PopupOfferNewItemTemplate(),
    };
    return templates;
}

Color LoadingPanelBackdrop() {
    // A single colour standing for the whole gradient: halfway between the two ends, roughly 105,
    // 137, 238 in bytes.
    return Color::Lerp(kSkyTop, kSkyBottom, 0.5f);
}

// Meant to run once per root: a second call would add another canvas and another set of layers,
// and point the manager at the new ones.
void BuildPanelManager(GameObject& root, GUIManager& gui) {
    engine::RectTransform::Of(root).SetStretch();
    gui.Root = root.AddComponent<engine::Canvas>();
    for (const LayerSlot& entry : kLayers) {
        engine::Canvas& layer = Stretched(entry.name, root.transform()).AddComponent<engine::Canvas>();
        // Lets the layer use its own sorting order instead of following the root canvas; without
        // it the numbers in kLayers would not decide what covers what.
        layer.overrideSorting = true;
        layer.sortingOrder = entry.sortingOrder;
        gui.*entry.slot = layer;
    }
    // Has to follow the loop, which is what fills LayerLoading.
    gui.LoadingUI = BuildLoadingOverlay(gui.LayerLoading->transform());
    gui.Prefabs = BuildPanelTemplates();
}

}  // namespace ovorun
