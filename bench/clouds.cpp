// The cloud layer's one-off build when the gameplay scene starts: reading the
// pattern and building every 16 × 16 tile (mesh, object, renderer). The pattern
// is a seeded cloud-like picture, about a third cloud in soft-edged clusters, as
// the ones drawn for the game; 128 × 128 is the size in use, 256 × 256 the
// largest anyone would draw; the puff style the game draws is built from a
// 32 × 32 pattern. Reports the median (median_us) next to the mean.
// It runs once, behind the loading screen: a few milliseconds are fine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/level/environment/CloudPattern.h"
#include "game/level/environment/Clouds.h"

namespace {

using Clock = std::chrono::steady_clock;

// Smoothed value noise over an 8-cell lattice that wraps like the pattern, thresholded so about a
// third of the cells are cloud.
std::shared_ptr<ovorun::CloudPattern> CloudLikePattern(int w) {
    constexpr int kLattice = 8;
    const int cells = w / kLattice;
    engine::Random random(7);
    std::vector<float> lattice(static_cast<size_t>(cells) * cells);
    for (float& v : lattice) v = random.Value();
    auto at = [&](int x, int z) {
        return lattice[((z % cells + cells) % cells) * cells + (x % cells + cells) % cells];
    };
    auto pattern = std::make_shared<ovorun::CloudPattern>(w, w);
    for (int z = 0; z < w; ++z) {
        for (int x = 0; x < w; ++x) {
            const int lx = x / kLattice, lz = z / kLattice;
            const float fx = static_cast<float>(x % kLattice) / kLattice;
            const float fz = static_cast<float>(z % kLattice) / kLattice;
            const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
            const float top = at(lx, lz) * (1 - sx) + at(lx + 1, lz) * sx;
            const float bottom = at(lx, lz + 1) * (1 - sx) + at(lx + 1, lz + 1) * sx;
            const float value = top * (1 - sz) + bottom * sz + (random.Value() - 0.5f) * 0.15f;
            if (value > 0.6f) pattern->SetAlpha(x, z, 255);
        }
    }
    return pattern;
}

double MedianMicros(std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    auto mid = samples.begin() + samples.size() / 2;
    std::nth_element(samples.begin(), mid, samples.end());
    return *mid;
}

class CloudLayer {
public:
    explicit CloudLayer(int width, ovorun::CloudStyle style = ovorun::CloudStyle::Fancy) {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        engine::GameObject& go = engine::GameObject::Create("Clouds");
        clouds_ = &go.AddComponent<ovorun::Clouds>();
        clouds_->cloudStyle = style;
        clouds_->cloudPattern = CloudLikePattern(width);
        clouds_->cloudMaterial = std::make_shared<engine::Material>("Cloud");
        engine_.RunFrames(1);  // the layer's start: the first build
    }

    // Drops the built tiles so the next build starts from an empty layer, as on scene start.
    void Clear() {
        for (auto& [key, tile] : clouds_->clouds)
            if (tile) engine::Destroy(*tile);
        clouds_->clouds.clear();
        engine_.ProcessDestroys();
    }

    ovorun::Clouds& clouds() { return *clouds_; }

    int Faces() const {
        int faces = 0;
        for (int tx = 0; tx < clouds_->cloudTexWidth; tx += clouds_->cloudTileSize)
            for (int tz = 0; tz < clouds_->cloudTexWidth; tz += clouds_->cloudTileSize)
                faces += clouds_->CreateTileMesh(tx, tz)->vertexCount() / 4;
        return faces;
    }

private:
    engine::Engine engine_;
    ovorun::Clouds* clouds_ = nullptr;
};

void BM_CloudsBuild(benchmark::State& state) {
    CloudLayer layer(static_cast<int>(state.range(0)), static_cast<ovorun::CloudStyle>(state.range(1)));
    std::vector<double> samples;
    samples.reserve(1 << 16);
    for (auto _ : state) {
        layer.Clear();
        const auto start = Clock::now();
        layer.clouds().LoadCloudData();
        layer.clouds().CreateClouds();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        state.SetIterationTime(us * 1e-6);
        if (samples.size() < samples.capacity()) samples.push_back(us);
    }
    state.counters["median_us"] = MedianMicros(samples);
    state.counters["tiles"] = static_cast<double>(layer.clouds().clouds.size());
    if (layer.clouds().cloudStyle == ovorun::CloudStyle::Fancy) state.counters["faces"] = layer.Faces();
    state.SetLabel(layer.clouds().cloudStyle == ovorun::CloudStyle::Puffs ? "puffs, behind the loading screen"
                                                                         : "cells, behind the loading screen");
}
// Width and style: the voxel cells, and the rounded puffs the game draws (its pattern is 32 wide).
BENCHMARK(BM_CloudsBuild)
    ->Args({128, static_cast<int>(ovorun::CloudStyle::Fancy)})
    ->Args({256, static_cast<int>(ovorun::CloudStyle::Fancy)})
    ->Args({32, static_cast<int>(ovorun::CloudStyle::Puffs)})
    ->Args({128, static_cast<int>(ovorun::CloudStyle::Puffs)})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
