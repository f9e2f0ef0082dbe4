// The interface pass of the GL backend, from hand-built draw lists: shapes,
// glyphs and clips land where the list says, blending is right, and the pass
// neither changes a frame without an interface nor uploads a steady atlas.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/Primitives.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIDrawList.h"
#include "tests/window/render/GlScene.h"

using namespace engine;
using testsupport::GlScene;
using testsupport::Pixel;

namespace {

constexpr int kAtlasSize = 16;
// The disk in the synthetic atlas: its radius and the distance (texels) over
// which the field runs from the edge (0.5) to 0 or 1.
constexpr float kDiskRadius = 5.0f;
constexpr float kSpread = 4.0f;

// Red goes into the lowest byte and alpha into the highest. Each channel is clamped first so that
// an out-of-range value cannot spill into its neighbour, and halves round up: {0, 0, 1, 0.5} packs
// to 0x80FF0000.
uint32_t Rgba(const Color& c) {
    const auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

std::vector<uint8_t> DiskAtlas() {
    std::vector<uint8_t> texels(kAtlasSize * kAtlasSize);
    for (int y = 0; y < kAtlasSize; ++y)
        for (int x = 0; x < kAtlasSize; ++x) {
            // Texels are sampled at their centres, hence the 0.5; the disk's centre (8, 8) is the
            // corner where the four middle texels meet.
            const float r = std::hypot(x + 0.5f - kAtlasSize / 2.0f, y + 0.5f - kAtlasSize / 2.0f);
            // The field falls by 1/8 per texel outwards: 1 at r = 1, 0.5 on the edge at r = 5, 0
            // at r = 9 and clamped beyond.
            const float d = std::clamp(0.5f + (kDiskRadius - r) / (2.0f * kSpread), 0.0f, 1.0f);
            texels[static_cast<size_t>(y * kAtlasSize + x)] = static_cast<uint8_t>(std::lround(d * 255));
        }
    return texels;
}

// Builds a list the way the UI module does: quads, then a batch per clip.
struct ListBuilder {
    UIDrawList list;
    uint32_t batchStart = 0;

    // Corners run clockwise from the top-left, with y down. Only position and local coordinates
    // differ between the four vertices; shape, colours and mode are repeated on each.
    void Quad(Vector2 min, Vector2 max, Vector2 localMin, Vector2 localMax, const Vector4& shape,
              const Color& color, const Color& outline, UIVertexMode mode) {
        const auto first = static_cast<uint32_t>(list.vertices.size());
        const Vector2 corners[4][2] = {{{min.x, min.y}, {localMin.x, localMin.y}},
                                       {{max.x, min.y}, {localMax.x, localMin.y}},
                                       {{max.x, max.y}, {localMax.x, localMax.y}},
                                       {{min.x, max.y}, {localMin.x, localMax.y}}};
        for (const auto& [position, local] : corners)
            list.vertices.push_back(
                {position, local, shape, Rgba(color), Rgba(outline), static_cast<uint32_t>(mode)});
        // Offset by the vertices already in the list, so a second quad gets 4, 5, 6 and 4, 6, 7.
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
    }
    // Local coordinates are pixels from the rectangle's centre: {4, 4} to {44, 28} gives a half
    // size of (20, 12). The radius is passed on as given, even when it exceeds that half size.
    void RoundRect(Vector2 min, Vector2 max, float radius, const Color& color) {
        const Vector2 half = 0.5f * (max - min);
        Quad(min, max, -half, half, {half, radius, 0.0f}, color, Color::clear, UIVertexMode::Shape);
    }
    // Local coordinates are atlas coordinates here, stretching the whole atlas over the quad. The
    // outline width is a difference in field distance, not pixels.
    void Glyph(Vector2 min, Vector2 max, const Color& fill, const Color& outline, float outlineWidth) {
        Quad(min, max, {0, 0}, {1, 1}, {outlineWidth, 0, 0, 0}, fill, outline, UIVertexMode::Glyph);
    }
    // Covers the indices added since the previous call, so quads added after the last call belong
    // to no batch. Four quads, then one, give the ranges {0, 24} and {24, 6}.
    void EndBatch(UIClip clip = {}) {
        const auto end = static_cast<uint32_t>(list.indices.size());
        list.batches.push_back({batchStart, end - batchStart, clip});
        batchStart = end;
    }
};

class GlUiPass : public GlScene {
protected:
    void SetUp() override {
        GlScene::SetUp();
        // A skip or failed assertion in the base only returns from the base's SetUp, so without
        // this check the code below would use pointers that are still null.
        if (IsSkipped() || HasFatalFailure()) return;
        // Must precede Frame, which copies it into the view that Draw reuses.
        background = Color::gray;
        Frame();  // the camera's view, for the frames drawn by hand
    }

    // The last engine frame drawn again with `ui` over it.
    WindowImage Draw(const UIDrawList* ui) {
        // A copy, so the module's own frame does not keep a pointer to a test's local list.
        RenderFrame frame = module->frame();
        frame.ui = ui;
        backend->Render(frame);
        return window->ReadPixels();
    }

    // The list only points at the fixture's texels, so a change to them shows through it. Version
    // 1 is the starting point for the upload test.
    void Attach(UIDrawList& list) {
        list.screenWidth = kSize;
        list.screenHeight = kSize;
        list.atlas = {atlas.data(), kAtlasSize, kAtlasSize, 1};
    }

    std::vector<uint8_t> atlas = DiskAtlas();
};

// Alpha is not compared. The tolerance absorbs rounding: a channel of 0.5 is 127.5, which no byte
// can hold.
void ExpectNear(const Pixel& p, const Color& c, int tolerance = 3) {
    EXPECT_NEAR(p.r, c.r * 255.0f, tolerance);
    EXPECT_NEAR(p.g, c.g * 255.0f, tolerance);
    EXPECT_NEAR(p.b, c.b * 255.0f, tolerance);
}

TEST_F(GlUiPass, ShapesGlyphsAndClipsLandWhereTheListSays) {
    const Color yellow{1, 1, 0};
    ListBuilder b;
    b.RoundRect({4, 4}, {44, 28}, 8, Color::red);
    b.RoundRect({58, 4}, {82, 28}, 100, Color::green);  // the radius is clamped: a circle
    b.RoundRect({4, 60}, {44, 90}, 0, {0, 0, 1, 0.5f});
    // At 1/8 per texel, a width of 0.2 is 1.6 texels, or 4 px at this glyph's 2.5 px per texel.
    b.Glyph({52, 52}, {92, 92}, yellow, Color::blue, 0.2f);
    b.EndBatch();
    b.RoundRect({4, 32}, {44, 52}, 0, Color::blue);
    // Counted from the bottom, this clip would cover rows 44 to 63 and the probe at (14, 35) would
    // find only background.
    b.EndBatch({true, 4, 32, 20, 20});  // the left half; y counts from the top
    Attach(b.list);
    const WindowImage image = Draw(&b.list);
    if (const char* png = std::getenv("OVORUN_UI_TEST_PNG")) window->SavePng(png);

    // The glyph is 40 px over 16 texels: its fill ends 12.5 px from its centre
    // (72, 72) and its outline, 0.2 further out in distance, 16.5 px from it.
    struct Probe {
        const char* name;
        int x, y;
        Color expected;
    };
    // The corner probe's pixel centre lies 10.6 px from the corner arc's centre (12, 12), past the
    // radius of 8; the one at (60, 6) lies 13.4 px from the circle's centre, past 12.
    const Probe probes[] = {
        {"rectangle's centre", 24, 16, Color::red},
        {"rectangle's corner, outside the radius", 4, 4, background},
        {"rectangle's side, beside the corner", 5, 16, Color::red},
        {"circle's centre", 70, 16, Color::green},
        {"circle's top", 70, 5, Color::green},
        {"bounding square's corner, outside the circle", 60, 6, background},
        {"half-transparent blue over grey", 24, 75, {0.25f, 0.25f, 0.75f}},
        {"clipped batch inside its clip", 14, 35, Color::blue},
        {"clipped batch outside its clip", 34, 35, background},
        {"glyph's inside", 72, 72, yellow},
        {"glyph's outline band", 72 + 14, 72, Color::blue},
        {"beyond the outline", 72 + 19, 72, background},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        ExpectNear(At(image, p.x, p.y), p.expected);
    }
    // One call per batch, though the first batch mixes shapes with a glyph.
    EXPECT_EQ(backend->stats().uiDrawCalls, 2);
    EXPECT_EQ(backend->stats().uiVertices, static_cast<int>(b.list.vertices.size()));
    EXPECT_EQ(world->Errors(), 0);
}

TEST_F(GlUiPass, GlyphEdgesOverTheSceneHaveNoDarkRim) {
    struct Case {
        const char* name;
        Color outline;
        float outlineWidth;
    };
    // Mixing a quarter of white with three quarters of black at alpha 0 as straight colours gives
    // 0.25 at alpha 0.25, which over grey 0.5 blends to 0.4375, a dark rim. Premultiplied, the
    // same mix gives 0.625.
    const Case cases[] = {
        {"no outline", Color::clear, 0.0f},
        {"a clear outline", Color::clear, 0.2f},
        {"a faint white outline", {1, 1, 1, 0.3f}, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBuilder b;
        b.Glyph({20, 20}, {76, 76}, Color::white, c.outline, c.outlineWidth);
        b.EndBatch();
        Attach(b.list);
        const WindowImage image = Draw(&b.list);
        ExpectNear(Centre(image), Color::white);
        // White over grey can only lighten; mixing straight colours darkens the edge.
        int darkest = 3 * 255;
        for (int y = 20; y < 76; ++y)
            for (int x = 20; x < 76; ++x) darkest = std::min(darkest, At(image, x, y).Brightness());
        // (2, 2) lies outside the quad and so shows the bare backdrop. The slack of 6 is for the
        // sum of three channels, 2 each.
        EXPECT_GE(darkest, At(image, 2, 2).Brightness() - 6);
    }
}

TEST_F(GlUiPass, AFrameWithoutAnInterfaceDrawsAsBefore) {
    Shape(Primitives::Quad(), Flat(Color::cyan), {0, 0, 3}, {2, 2, 1});
    GameObject::Create("Label").AddComponent<TextMesh>("7").transform().SetPosition({-1, 0, 3});
    // Draw repeats the last engine frame, so the shapes added above need a new one to appear in
    // it.
    Frame();
    const WindowImage plain = Draw(nullptr);
    EXPECT_EQ(backend->stats().uiDrawCalls, 0);

    UIDrawList empty;
    EXPECT_EQ(Draw(&empty).rgba, plain.rgba);

    // Nothing the interface pass sets up (a clip last of all, blending) may show in the next frame.
    ListBuilder b;
    b.RoundRect({0, 0}, {96, 96}, 0, {1, 0, 1, 0.5f});
    b.EndBatch();
    b.Glyph({10, 10}, {50, 50}, Color::white, Color::black, 0.1f);
    // A clip left on would confine the next frame's drawing to this 30 px corner.
    b.EndBatch({true, 0, 0, 30, 30});
    Attach(b.list);
    // Shows that the interface really drew; otherwise the comparison after it would prove nothing.
    EXPECT_NE(Draw(&b.list).rgba, plain.rgba);
    EXPECT_EQ(Draw(nullptr).rgba, plain.rgba);
    EXPECT_EQ(world->Errors(), 0);
}

TEST_F(GlUiPass, AtlasIsUploadedOnlyWhenItsVersionChanges) {
    ListBuilder b;
    b.RoundRect({4, 4}, {30, 30}, 4, Color::red);
    b.Glyph({40, 40}, {80, 80}, Color::green, Color::clear, 0.0f);
    b.EndBatch();
    Attach(b.list);
    struct Step {
        const char* name;
        bool pixels;
        uint64_t version;
        int uploads;
        bool glyphDrawn;
    };
    // Order matters, since each step starts from the texture the previous one left. Uploads are
    // counted per frame, and a frame without an atlas keeps the old texture: its return at version
    // 2 costs no upload.
    const Step steps[] = {
        {"first frame", true, 1, 1, true},        {"same version", true, 1, 0, true},
        {"same version again", true, 1, 0, true}, {"new version", true, 2, 1, true},
        {"no atlas", false, 2, 0, false},         {"the atlas back, as it was", true, 2, 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        b.list.atlas.pixels = s.pixels ? atlas.data() : nullptr;
        b.list.atlas.version = s.version;
        const WindowImage image = Draw(&b.list);
        EXPECT_EQ(backend->stats().textureUploads, s.uploads);
        // The shape needs no atlas, so it must show in the step without one too.
        ExpectNear(At(image, 17, 17), Color::red);
        ExpectNear(At(image, 60, 60), s.glyphDrawn ? Color::green : background);
    }
}

TEST_F(GlUiPass, AListThatPointsPastItsVerticesIsDroppedAndLoggedOnce) {
    ListBuilder b;
    b.RoundRect({0, 0}, {96, 96}, 0, Color::red);
    b.EndBatch();
    Attach(b.list);
    // The first triangle is still valid, so zero draw calls means the whole list is refused, not
    // just the bad triangle.
    b.list.indices.back() = 4;  // one past the quad's vertices
    // Several frames, because the error must be logged once and not once per frame.
    for (int i = 0; i < 3; ++i) {
        ExpectNear(Centre(Draw(&b.list)), background);
        EXPECT_EQ(backend->stats().uiDrawCalls, 0);
    }
    EXPECT_EQ(world->logs().Count(LogLevel::Error, "past the vertices"), 1);
}

}  // namespace
