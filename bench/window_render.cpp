// Frames per second of the GL renderer on a road-like scene at the phone's
// 720 x 1280: about 300 lit boxes in five shared materials (one textured), a
// ground plane, a directional light, the sky gradient and a few number labels,
// drawn offscreen. Each iteration is one engine frame plus glFinish, so the
// time is what the GPU (llvmpipe on CI) takes. Target: 60 fps on two cores
// (LP_NUM_THREADS=2). Counters: median ms per frame, fps, and the renderer's
// stats. OVORUN_BENCH_PNG=<path> saves the last frame for a look.
// The same frame is also drawn by the backend alone, with and without a game
// screen's interface over it (60 shapes, 300 glyphs, 3 batches), to give the
// interface's cost; OVORUN_BENCH_UI_PNG=<path> saves that frame.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/render/UIDrawList.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace {

using namespace engine;

std::shared_ptr<Material> Lit(const Color& color, const char* texture = "") {
    auto m = std::make_shared<Material>("Block", ShaderKind::Lit);
    m->SetColor(color);
    m->SetMainTexture(texture);
    return m;
}

void BuildRoad(int boxes) {
    const std::shared_ptr<Material> materials[] = {
        Lit({0.95f, 0.55f, 0.2f}), Lit({0.3f, 0.75f, 0.35f}), Lit({0.85f, 0.85f, 0.9f}, "Checker"),
        Lit({0.9f, 0.3f, 0.4f}),   Lit({0.35f, 0.5f, 0.95f}),
    };
    constexpr int kColumns = 10;
    for (int i = 0; i < boxes; ++i) {
        const int row = i / kColumns, column = i % kColumns;
        GameObject& go = GameObject::Create("Box");
        const float height = 0.6f + 0.35f * static_cast<float>((i * 7) % 5);
        go.transform().SetPosition({(static_cast<float>(column) - 4.5f) * 1.4f, 0.5f * height,
                                    2.0f + static_cast<float>(row) * 2.2f});
        go.transform().SetLocalScale({1.0f, height, 1.0f});
        go.transform().SetEulerAngles({0.0f, static_cast<float>((i * 13) % 40) - 20.0f, 0.0f});
        go.AddComponent<MeshFilter>(Primitives::Cube());
        go.AddComponent<MeshRenderer>(materials[i % 5]);
    }
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, 0.0f, 30.0f});
    ground.transform().SetLocalScale({2.0f, 1.0f, 7.0f});
    ground.AddComponent<MeshFilter>(Primitives::Plane());
    auto groundMaterial = Lit({0.45f, 0.42f, 0.4f}, "Grid");
    groundMaterial->SetMainTextureScale({4.0f, 14.0f});
    ground.AddComponent<MeshRenderer>(groundMaterial);

    for (int i = 0; i < 4; ++i) {
        TextMesh& label = GameObject::Create("Label").AddComponent<TextMesh>(fmt::format("x{}", i + 2));
        label.transform().SetPosition({(static_cast<float>(i) - 1.5f) * 3.0f, 3.0f, 6.0f + 4.0f * i});
        label.anchor = TextAnchor::MiddleCenter;
        label.characterSize = 1.2f;
        label.color = Color::yellow;
    }
}

// The road scene in an offscreen 720 x 1280 window, a camera behind it,
// warmed up for ten frames.
struct RoadBench {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;  // after the window: the backend's GL objects go first
    GlRenderBackend* backend = nullptr;
    RenderModule* module = nullptr;

    // Why it cannot run, or null.
    const char* Open(int boxes) {
        WindowOptions options;
        options.title = "bench";
        options.width = 720;
        options.height = 1280;
        options.resizable = false;
        options.hidden = true;
        options.offscreen = true;
        options.vsync = false;
        window = SdlWindow::Open(options);
        if (!window) return "no offscreen GL 3.3 context";
        engine = std::make_unique<Engine>();
        engine->Provide<DisplaySettings>(window.get());
        auto gl = GlRenderBackend::Create(*window);
        if (!gl) return "the GL backend did not build";
        backend = gl.get();
        module = static_cast<RenderModule*>(
            &engine->AddModule(std::make_unique<RenderModule>(*engine, std::move(gl))));

        BuildRoad(boxes);
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        Light& light = sun.AddComponent<Light>(LightType::Directional);
        light.intensity = 1.1f;
        light.shadows = LightShadows::Hard;  // asked for as the game does; the renderer draws none
        auto sky = std::make_shared<Material>("Sky", ShaderKind::Sky);
        sky->SetColor({0.3f, 0.55f, 0.95f});
        RenderSettings::Current().skybox = sky;
        RenderSettings::RefreshEnvironmentLighting();
        RenderSettings::Current().ambientLight = RenderSettings::Current().ambientLight * 0.6f;

        Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
        camera.transform().SetPositionAndRotation({0.0f, 6.0f, -6.0f}, Quat::Euler(22.0f, 0.0f, 0.0f));
        RenderView view;
        view.view = camera.worldToCameraMatrix();
        view.projection = camera.projectionMatrix();
        view.position = camera.transform().position();
        module->SetView(view);

        for (int i = 0; i < 10; ++i) {
            engine->Tick(1.0f / 60.0f);
            window->Finish();
            window->Swap();
        }
        return nullptr;
    }
};

void Report(benchmark::State& state, std::vector<double>& ms, uint64_t allocations,
            const RenderStats& stats) {
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["ms_median"] = median;
    state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["mesh_uploads"] = stats.meshUploads;
    state.counters["texture_uploads"] = stats.textureUploads;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<size_t>(ms.size(), 1));
}

void BM_RenderRoad(benchmark::State& state) {
    RoadBench bench;
    if (const char* error = bench.Open(static_cast<int>(state.range(0)))) {
        state.SkipWithError(error);
        return;
    }
    std::vector<double> ms;
    ms.reserve(10000);
    const uint64_t allocationsBefore = benchsupport::Allocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.engine->Tick(1.0f / 60.0f);
        bench.window->Finish();
        const auto end = std::chrono::steady_clock::now();
        if (const char* png = std::getenv("OVORUN_BENCH_PNG"); png && ms.empty()) bench.window->SavePng(png);
        bench.window->Swap();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    Report(state, ms, benchsupport::Allocations() - allocationsBefore, bench.backend->stats());
}

// A 512 x 512 atlas of 16 x 16 round "glyphs" of 32 texels, as signed distances.
std::vector<uint8_t> BenchAtlas() {
    constexpr int kSize = 512, kCell = 32;
    std::vector<uint8_t> texels(static_cast<size_t>(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = static_cast<float>(x % kCell) + 0.5f - kCell / 2.0f;
            const float dy = static_cast<float>(y % kCell) + 0.5f - kCell / 2.0f;
            const float radius = 6.0f + static_cast<float>((x / kCell + y / kCell) % 6);
            const float d = std::clamp(0.5f + (radius - std::hypot(dx, dy)) / 12.0f, 0.0f, 1.0f);
            texels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] =
                static_cast<uint8_t>(d * 255.0f);
        }
    return texels;
}

// A game screen's worth of interface at 720 x 1280: a top bar, counters,
// buttons, icons and a progress bar (60 shapes) and 300 glyphs in 17 lines of
// text, some outlined; a clipped scrolling list in the middle makes 3 batches.
void BuildScreen(UIDrawList& list, const std::vector<uint8_t>& atlas) {
    list.Clear();
    list.screenWidth = 720;
    list.screenHeight = 1280;
    list.atlas = {atlas.data(), 512, 512, 1};
    uint32_t batchStart = 0;
    const auto quad = [&](Vector2 min, Vector2 max, Vector2 localMin, Vector2 localMax, Vector4 shape,
                          uint32_t color, uint32_t outline, UIVertexMode mode) {
        const auto first = static_cast<uint32_t>(list.vertices.size());
        const auto m = static_cast<uint32_t>(mode);
        list.vertices.push_back({min, localMin, shape, color, outline, m});
        list.vertices.push_back({{max.x, min.y}, {localMax.x, localMin.y}, shape, color, outline, m});
        list.vertices.push_back({max, localMax, shape, color, outline, m});
        list.vertices.push_back({{min.x, max.y}, {localMin.x, localMax.y}, shape, color, outline, m});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
    };
    const auto shape = [&](float x, float y, float w, float h, float radius, uint32_t color) {
        const Vector2 half{0.5f * w, 0.5f * h};
        quad({x, y}, {x + w, y + h}, -half, half, {half, radius, 0.0f}, color, 0, UIVertexMode::Shape);
    };
    int glyphIndex = 0;
    const auto text = [&](float x, float y, int count, float size, bool outlined) {
        for (int i = 0; i < count; ++i, ++glyphIndex) {
            const float u = static_cast<float>(glyphIndex % 16) / 16.0f,
                        v = static_cast<float>(glyphIndex / 16 % 16) / 16.0f;
            const float left = x + static_cast<float>(i) * size * 0.62f;
            quad({left, y}, {left + size, y + size}, {u, v}, {u + 1.0f / 16.0f, v + 1.0f / 16.0f},
                 {outlined ? 0.15f : 0.0f, 0.0f, 0.0f, 0.0f}, 0xFFFFFFFFu, 0xFF202020u, UIVertexMode::Glyph);
        }
    };
    const auto endBatch = [&](UIClip clip) {
        const auto end = static_cast<uint32_t>(list.indices.size());
        list.batches.push_back({batchStart, end - batchStart, clip});
        batchStart = end;
    };

    // Top bar: panel, coin and gem pills with icons, pause button.
    shape(0, 0, 720, 150, 0, 0x80301808u);
    for (int i = 0; i < 2; ++i) {
        shape(20.0f + 250.0f * i, 40, 220, 70, 35, 0xC0000000u);
        shape(28.0f + 250.0f * i, 47, 56, 56, 28, i ? 0xFFE060F0u : 0xFF20C0FFu);
    }
    shape(620, 40, 70, 70, 35, 0xFFFFFFFFu);
    shape(640, 55, 10, 40, 3, 0xFF303030u);
    shape(660, 55, 10, 40, 3, 0xFF303030u);
    text(95, 55, 6, 40, true);
    text(345, 55, 6, 40, true);
    // Level progress: a bar and 20 checkpoints.
    shape(60, 180, 600, 24, 12, 0x90000000u);
    shape(64, 184, 380, 16, 8, 0xFF30D050u);
    for (int i = 0; i < 20; ++i) shape(70.0f + 29.0f * i, 212, 16, 16, 8, i < 13 ? 0xFF30D050u : 0xFF808080u);
    text(250, 240, 14, 36, true);
    endBatch({});

    // A clipped list of upgrades: cards with an icon and two lines each.
    for (int i = 0; i < 6; ++i) {
        const float y = 330.0f + 150.0f * i;
        shape(40, y, 640, 130, 24, 0xE0FFFFFFu);
        shape(60, y + 20, 90, 90, 45, 0xFF4090FFu);
        shape(560, y + 80, 100, 36, 18, 0xFF30D050u);
        text(170, y + 22, 22, 34, false);
        text(170, y + 70, 18, 28, false);
    }
    endBatch({true, 40, 320, 640, 700});

    // Bottom: the big play button with its label, and three round buttons.
    shape(110, 1060, 500, 120, 60, 0xFF20B0FFu);
    text(200, 1085, 10, 64, true);
    for (int i = 0; i < 3; ++i) {
        shape(130.0f + 180.0f * i, 1200, 70, 70, 35, 0xFFFFFFFFu);
        shape(150.0f + 180.0f * i, 1220, 30, 30, 6, 0xFF20B0FFu);
    }
    for (int i = 0; i < 5; ++i) shape(20.0f + 140.0f * i, 1000, 120, 24, 12, 0xA0000000u);
    text(40, 1030, 24, 22, false);
    endBatch({});
}

void BM_RenderRoadWithInterface(benchmark::State& state) {
    RoadBench bench;
    if (const char* error = bench.Open(300)) {
        state.SkipWithError(error);
        return;
    }
    const bool withUi = state.range(0) != 0;
    const std::vector<uint8_t> atlas = BenchAtlas();
    UIDrawList ui;
    BuildScreen(ui, atlas);
    // The last gathered frame, drawn again and again: only the backend's work is timed.
    RenderFrame frame = bench.module->frame();
    frame.ui = withUi ? &ui : nullptr;
    bench.backend->Render(frame);
    bench.window->Finish();
    bench.window->Swap();

    std::vector<double> ms;
    ms.reserve(10000);
    const uint64_t allocationsBefore = benchsupport::Allocations();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        bench.backend->Render(frame);
        bench.window->Finish();
        const auto end = std::chrono::steady_clock::now();
        if (const char* png = std::getenv("OVORUN_BENCH_UI_PNG"); png && withUi && ms.empty())
            bench.window->SavePng(png);
        bench.window->Swap();
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    const RenderStats& stats = bench.backend->stats();
    Report(state, ms, benchsupport::Allocations() - allocationsBefore, stats);
    state.counters["ui_draw_calls"] = stats.uiDrawCalls;
    state.counters["ui_vertices"] = stats.uiVertices;
    state.counters["ui_quads"] = static_cast<double>(ui.vertices.size() / 4);
}

// Argument: boxes.
BENCHMARK(BM_RenderRoad)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
// Argument: 0 without the interface, 1 with it (the difference is its cost).
BENCHMARK(BM_RenderRoadWithInterface)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

}  // namespace
