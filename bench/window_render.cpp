// Frames per second of the GL renderer on a road-like scene at the phone's
// 720 x 1280: about 300 lit boxes in five shared materials (one textured), a
// ground plane, a directional light, the sky gradient and a few number labels,
// drawn offscreen. Each iteration is one engine frame plus glFinish, so the
// time is what the GPU (llvmpipe on CI) takes. Target: 60 fps on two cores
// (LP_NUM_THREADS=2). Counters: median ms per frame, fps, and the renderer's
// stats. OVORUN_BENCH_PNG=<path> saves the last frame for a look.

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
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
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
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

void BM_RenderRoad(benchmark::State& state) {
    WindowOptions options;
    options.title = "bench";
    options.width = 720;
    options.height = 1280;
    options.resizable = false;
    options.hidden = true;
    options.offscreen = true;
    options.vsync = false;
    auto window = SdlWindow::Open(options);
    if (!window) {
        state.SkipWithError("no offscreen GL 3.3 context");
        return;
    }
    {
        Engine engine;
        engine.Provide<DisplaySettings>(window.get());
        auto gl = GlRenderBackend::Create(*window);
        if (!gl) {
            state.SkipWithError("the GL backend did not build");
            return;
        }
        GlRenderBackend& backend = *gl;
        auto& module = static_cast<RenderModule&>(
            engine.AddModule(std::make_unique<RenderModule>(engine, std::move(gl))));

        const int boxes = static_cast<int>(state.range(0));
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
        module.SetView(view);

        for (int i = 0; i < 10; ++i) {
            engine.Tick(1.0f / 60.0f);
            window->Finish();
            window->Swap();
        }

        std::vector<double> ms;
        ms.reserve(10000);
        const uint64_t allocationsBefore = benchsupport::Allocations();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            engine.Tick(1.0f / 60.0f);
            window->Finish();
            const auto end = std::chrono::steady_clock::now();
            if (const char* png = std::getenv("OVORUN_BENCH_PNG"); png && ms.empty()) window->SavePng(png);
            window->Swap();
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
        const uint64_t allocations = benchsupport::Allocations() - allocationsBefore;

        std::sort(ms.begin(), ms.end());
        const double median = ms.empty() ? 0.0 : ms[ms.size() / 2];
        const RenderStats& stats = backend.stats();
        state.counters["ms_median"] = median;
        state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
        state.counters["draw_calls"] = stats.drawCalls;
        state.counters["triangles"] = static_cast<double>(stats.triangles);
        state.counters["mesh_uploads"] = stats.meshUploads;
        state.counters["texture_uploads"] = stats.textureUploads;
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(std::max<size_t>(ms.size(), 1));
    }
}

// Argument: boxes.
BENCHMARK(BM_RenderRoad)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
