// Cost of the interface per frame on a screen like the game's HUD and shop:
// a top bar with a coin counter and the level, ten buttons with icons and
// labels, two bars and a 4 × 3 grid in a scroll view (about 60 elements),
// while the counter's number and a bar's fill change every frame. Measured:
// the UI module's layout and draw-list build, and a whole headless engine
// frame around it. Targets: no heap allocation per frame, a handful of draw
// calls (batches split only by the scroll view's mask).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/services/DisplaySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIModule.h"

namespace {

using namespace engine;

// Screen builds the whole element tree once in its constructor and keeps pointers to the two parts
// that change, the coin counter and the first bar's fill. Frame alters both, and the caller then
// either rebuilds the interface directly or ticks the whole engine, which is the difference
// between the two benchmarks. The constructor also draws every digit in advance, and each
// benchmark runs two engine frames before it reads the allocation count, so first-time work stays
// out of the result. Report turns the difference into a figure per frame.
constexpr uint32_t kCoinIcon = 0xF155;  // a dollar sign
constexpr uint32_t kStarIcon = 0xF005;

// The parent has to exist first: the new object is created under its transform and then placed by
// anchor, offset and size.
GameObject& Element(const char* name, GameObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject& go = GameObject::Create(name, &parent.transform());
    RectTransform::Of(go).SetAnchored(anchor, position, size);
    return go;
}

Image& Panel(GameObject& go, Color color, float radius) {
    Image& image = go.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

// The text gets a child object stretched over the parent, so the parent's size decides the label's
// area. The returned reference lets callers add an outline or shadow, or keep the label for later
// updates.
Text& Label(GameObject& parent, const char* text, float size, const char* font = "Body") {
    GameObject& go = GameObject::Create("Label", &parent.transform());
    RectTransform::Of(go).SetStretch();
    Text& t = go.AddComponent<Text>(text);
    t.fontSize = size;
    t.font = font;
    return t;
}

struct Screen {
    Screen() {
        Log::SetMinimumLevel(LogLevel::Warning);
        // A fixed portrait size without a real display; the top bar's width of 1080 matches it.
        engine.ProvideOwned<DisplaySettings>(std::make_unique<HeadlessDisplay>(1080, 1920));
        ui = &UIModule::Install(engine);
        GameObject& canvas = GameObject::Create("Canvas");
        RectTransform::Of(canvas);
        canvas.AddComponent<Canvas>();

        // Top bar: coins and level.
        GameObject& bar = Element("TopBar", canvas, {0.5f, 1}, {0, 0}, {1080, 160});
        Image& barImage = Panel(bar, Color::FromBytes(40, 40, 80), 0);
        barImage.useGradient = true;
        barImage.gradientBottom = Color::FromBytes(20, 20, 50);
        GameObject& coins = Element("Coins", bar, {0, 0.5f}, {200, 0}, {320, 100});
        Panel(coins, Color::FromBytes(0, 0, 0, 120), 50);
        Element("CoinIcon", coins, {0, 0.5f}, {50, 0}, {70, 70}).AddComponent<Image>().SetIcon(kCoinIcon);
        counter = &Label(coins, "0", 64, "Display");
        counter->outlineWidth = 4;
        Label(Element("Level", bar, {0.5f, 0.5f}, {0, 0}, {300, 100}), "LEVEL 12", 56, "Display")
            .shadowOffset = {3, -3};

        // Two bars.
        for (int i = 0; i < 2; ++i) {
            GameObject& track =
                Element("Bar", canvas, {0.5f, 1}, {0, -220.0f - 70.0f * static_cast<float>(i)}, {800, 40});
            Image& back = Panel(track, Color::FromBytes(0, 0, 0, 140), 20);
            back.borderWidth = 4;
            back.borderColor = Color::white;
            // The fill is a child stretched over its track, so SetFillAmount changes how much of
            // the track is covered without resizing the element.
            GameObject& fillObject = GameObject::Create("Fill", &track.transform());
            RectTransform::Of(fillObject).SetStretch();
            Image& fill = Panel(fillObject, Color::FromBytes(80, 220, 90), 20);
            fill.fillMethod = Image::FillMethod::Horizontal;
            fill.SetFillAmount(0.6f);
            // Just the first bar is animated; the second stays at 0.6.
            if (i == 0) progress = &fill;
        }

        // Ten buttons in two rows.
        GameObject& buttons = Element("Buttons", canvas, {0.5f, 0}, {0, 300}, {1000, 380});
        auto& grid = buttons.AddComponent<GridLayoutGroup>();
        // Five cells of 180 with four gaps of 20 need 980 of the 1000 units of width, and two rows
        // with one gap fill the height of 380 exactly.
        grid.columns = 5;
        grid.cellSize = {180, 180};
        grid.spacing = {20, 20};
        grid.childAlignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 10; ++i) {
            GameObject& b = GameObject::Create("Button", &buttons.transform());
            RectTransform::Of(b);
            Image& image = Panel(b, Color::FromBytes(250, 180, 40), 30);
            image.shadowOffset = {0, -8};
            b.AddComponent<Button>();
            Element("Icon", b, {0.5f, 0.6f}, {0, 0}, {80, 80}).AddComponent<Image>().SetIcon(kStarIcon);
            GameObject& caption = Element("Caption", b, {0.5f, 0.15f}, {0, 0}, {170, 50});
            Label(caption, "Play", 36);
        }

        // A 4 × 3 grid of items in a scroll view.
        GameObject& view = Element("Shop", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 700});
        Panel(view, Color::FromBytes(255, 255, 255, 40), 24);
        ScrollRect& scroll = view.AddComponent<ScrollRect>();
        GameObject& content = GameObject::Create("Content", &view.transform());
        RectTransform& contentRect = RectTransform::Of(content);
        // Both anchors lie on the view's top edge and span its width, and the pivot is at the top
        // too, so the content hangs from that edge and extends downwards.
        contentRect.anchorMin = {0, 1};
        contentRect.anchorMax = {1, 1};
        contentRect.pivot = {0.5f, 1};
        contentRect.sizeDelta = {0, 0};
        auto& items = content.AddComponent<GridLayoutGroup>();
        items.columns = 4;
        items.cellSize = {230, 260};
        items.spacing = {15, 15};
        // The content starts with no height of its own (sizeDelta is zero), so its height has to
        // come from the cells: three rows of 260 and two gaps of 15 make 810, more than the view's
        // 700, which leaves 110 to scroll.
        items.fitContent = true;
        scroll.content = contentRect;
        for (int i = 0; i < 12; ++i) {
            GameObject& cell = GameObject::Create("Item", &content.transform());
            RectTransform::Of(cell);
            Panel(cell, Color::FromBytes(60, 60, 120), 16);
            Label(cell, "Skin 250", 34);
        }

        // Every digit's glyph is in the atlas before the clock starts.
        for (int i = 0; i < 10; ++i) {
            // Gives 0, 1111111, 2222222 and so on up to 9999999. Each number is rebuilt before the
            // next replaces it, otherwise just the last digit would be drawn.
            Frame(i * 1111111);
            ui->Rebuild();
        }
    }

    // Needs `counter` and `progress` to be set, so the constructor calls it after building
    // everything. The bar follows the last two digits: 1234 gives 0.34, and going from 1099 to
    // 1100 drops it from 0.99 to 0. A negative n would give a negative fill.
    void Frame(int64_t n) {
        counter->SetNumber(n);
        progress->SetFillAmount(static_cast<float>(n % 100) / 100.0f);
    }

    // Declared before the pointers, which refer to objects living in this engine and are not owned
    // here.
    Engine engine;
    UIModule* ui = nullptr;
    Text* counter = nullptr;
    Image* progress = nullptr;
};

// Call it after the timing loop, when iterations() is the full count to divide by. The draw
// figures describe the last frame built, not an average, and the vertex count can vary with the
// number of digits shown.
void Report(benchmark::State& state, const Screen& screen, uint64_t allocations) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["drawCalls"] = screen.ui->drawCalls();
    state.counters["vertices"] = static_cast<double>(screen.ui->drawList().vertices.size());
    state.counters["items"] = static_cast<double>(screen.ui->drawList().items.size());
}

void BM_UILayoutAndDrawList(benchmark::State& state) {
    Screen screen;
    int64_t n = 1000;
    screen.engine.RunFrames(2);
    // Read after the screen is built and two frames have run, so their allocations are left out.
    const uint64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        screen.Frame(++n);
        screen.ui->Rebuild();
        // Keeps the compiler from dropping the draw list as an unused result.
        benchmark::DoNotOptimize(screen.ui->drawList().vertices.data());
    }
    // The difference is taken before Report runs, so allocations made for the counters themselves
    // are not included.
    Report(state, screen, benchsupport::Allocations() - before);
}
BENCHMARK(BM_UILayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_UIHeadlessEngineFrame(benchmark::State& state) {
    Screen screen;
    int64_t n = 1000;
    screen.engine.RunFrames(2);
    const uint64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        screen.Frame(++n);
        // Takes the place of the direct Rebuild call above, so the interface work is timed
        // together with the rest of the engine's frame.
        screen.engine.TickHeadless();
    }
    Report(state, screen, benchsupport::Allocations() - before);
}
BENCHMARK(BM_UIHeadlessEngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
