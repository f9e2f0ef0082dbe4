// Resuming many waiting routines in one frame: 10,000 routines each waiting
// for the next frame, resumed by one frame's routine phase.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"

namespace {

// Starts the requested number of endless routines, each on its own component, then drives the
// engine's routine phase by hand so that no other frame work is timed; since a routine never
// finishes, the load stays the same throughout.
class Waiter : public engine::Component {
public:
    engine::Routine Loop() {
        for (;;) {
            ++resumes;
            co_await engine::NextFrame();
        }
    }
    static inline long resumes = 0;
};

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    engine::Engine engine;
    const int count = static_cast<int>(state.range(0));
    engine::GameObject& go = engine::GameObject::Create("Waiters");
    for (int i = 0; i < count; ++i) {
        Waiter& w = go.AddComponent<Waiter>();
        w.StartCoroutine(w.Loop());
    }
    engine::Clock& clock = engine.clock();
    int64_t frame = clock.frameCount;
    for (auto _ : state) {
        // The frame number has to advance before each resume, because the routines wait for a next
        // frame; the clock's times stay as they are.
        clock.frameCount = ++frame;
        engine.routines().ResumeFrame(clock.time, clock.unscaledTime, frame);
    }
    state.counters["routines"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
