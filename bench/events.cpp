// Cost of one game event with an int payload reaching 10 listeners, through the
// components' route (the extension) and on the dispatcher directly, with the
// heap allocations each post makes (the target is none).

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventDispatcherExtension.h"


namespace {

using namespace ovorun;

// Each listener adds the payload it receives to its own total, so a delivered post leaves a trace
// that can be read back.
class Counter : public engine::Component {
public:
    void On(const EventParam& param) { sum += param.AsInt(); }
    // Payloads count up from 1, so n posts add up to n(n+1)/2, which passes the 32-bit limit at
    // 65536 posts.
    int64_t sum = 0;
};

constexpr int kListeners = 10;

struct Setup {
    Setup() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        for (int i = 0; i < kListeners; ++i) {
            Counter& c = engine::GameObject::Create("Listener").AddComponent<Counter>();
            RegisterListener(&c, GameEvent::GameOver, engine::Bind<&Counter::On>(&c));
            counters.push_back(&c);
        }
    }
    int64_t Sum() const {
        int64_t s = 0;
        for (const Counter* c : counters) s += c->sum;
        return s;
    }
    // Constructed before the constructor's body runs, so the engine exists when the listeners are
    // created and registered.
    engine::Engine engine;
    std::vector<Counter*> counters;
};

template <typename Post>
void Run(benchmark::State& state, Post post) {
    Setup setup;
    int32_t value = 0;
    // Taken after the setup, so creating and registering listeners is not counted; a one-off
    // allocation in the first post is.
    const uint64_t before = benchsupport::Allocations();
    for (auto _ : state) {
        post(EventParam(++value));
        benchmark::ClobberMemory();
    }
    const uint64_t made = benchsupport::Allocations() - before;
    // The total is divided by the iterations: 10 allocations over 1000 posts show as 0.01.
    state.counters["allocs_per_post"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(setup.Sum());
}

void BM_PostIntTo10Listeners(benchmark::State& state) {
    Run(state, [](const EventParam& p) { PostEvent(nullptr, GameEvent::GameOver, p); });
}

void BM_PostIntTo10ListenersDirect(benchmark::State& state) {
    // Looked up on the first post because Run creates the engine after this lambda is made;
    // captured by reference, it is kept for later posts, and starts null again on each call.
    EventDispatcher* dispatcher = nullptr;
    Run(state, [&dispatcher](const EventParam& p) {
        if (!dispatcher) dispatcher = EventDispatcher::Instance();
        dispatcher->PostEvent(GameEvent::GameOver, p);
    });
}

}  // namespace

BENCHMARK(BM_PostIntTo10Listeners)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PostIntTo10ListenersDirect)->Repetitions(9)->ReportAggregatesOnly(true);
