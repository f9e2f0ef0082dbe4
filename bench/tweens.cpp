// Cost of one tween update with 1,000 transforms moving at once (coins, track
// pieces, UI): a busy frame of the runner must stay well inside the frame budget.
// Target: under 100 µs per update.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {

void BM_UpdateRunningMoves(benchmark::State& state) {
    engine::Engine e;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = engine::GameObject::Create("Mover").transform();
        // Endless yoyo loops: every tween keeps running however long the benchmark takes.
        engine::DOMove(t, {static_cast<float>(i), 1.0f, 2.0f}, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    constexpr float dt = 1.0f / 60.0f;
    engine::TweenManager& tweens = e.tweens();
    tweens.Update(dt, dt);  // the first update starts them and reads their start values
    for (auto _ : state) tweens.Update(dt, dt);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateRunningMoves)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
