// What a save of the player's document costs the frame, and how long its
// commit takes on the store's writer thread, on a quiet disk (argument 0) and
// while another program writes to the same disk with synced writes (1). The
// game saves on pause, after every purchase and at each level's end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <time.h>

#include "bench/BenchFolder.h"
#include "bench/DiskLoad.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/Database.h"
#include "game/core/GameDataJson.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Folder;

// The document after some play: items owned, a name, notification slots.
ovorun::GameData PlayedDocument() {
    ovorun::GameData data;
    data.User.Name = "Ovo the Runner";
    data.User.HatOwned = {0, 1, 2, 3, 4, 5};
    data.User.PetOwned = {0, 1, 2, 3};
    data.User.WingOwned = {0, 1, 2};
    data.User.EggOpened = {0, 1, 2, 3, 4, 5};
    data.User.Level = 42;
    return data;
}

// CPU time of the calling thread: a call that took long on the wall clock but
// little here was waiting (or was put aside by the scheduler), not working.
double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

struct Setup {
    Folder folder;
    std::optional<benchsupport::DiskLoad> load;
    std::unique_ptr<engine::KeyValueStore> store;

    explicit Setup(const benchmark::State& state) {
        if (folder.path().empty()) return;
        if (state.range(0) == 1) load.emplace(folder.path());
        store = engine::KeyValueStore::Open(folder.path() / "ovorun.db");
    }
    bool ready() const { return store && (!load || load->running()); }
};

// Serialising and handing the document over, as the frame thread does it; a
// millisecond of frame work between saves, less than a commit takes under load,
// so the writer is always busy and saves coalesce.
void BM_SaveFrameThreadCost(benchmark::State& state) {
    Setup setup(state);
    if (!setup.ready()) {
        state.SkipWithError("cannot open the store or start the disk load");
        return;
    }
    ovorun::GameData data = PlayedDocument();
    std::vector<double> costs;
    double worstCpu = 0.0;  // of the call that was worst on the wall clock
    for (auto _ : state) {
        ++data.User.Money;  // a new document each time, as after a purchase
        const double cpuStart = ThreadCpuSeconds();
        const auto start = Clock::now();
        benchmark::DoNotOptimize(ovorun::Database::Save(*setup.store, data));
        const double cost = std::chrono::duration<double>(Clock::now() - start).count();
        const double cpu = ThreadCpuSeconds() - cpuStart;
        state.SetIterationTime(cost);
        if (costs.empty() || cost > *std::max_element(costs.begin(), costs.end())) worstCpu = cpu;
        costs.push_back(cost);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!setup.store->Flush()) state.SkipWithError("a commit failed");
    state.SetLabel(state.range(0) ? "disk under synced writes; target: worst frame <= 5 ms" : "quiet disk");
    state.counters["median_us"] = Percentile(costs, 0.5) * 1e6;
    state.counters["worst_us"] = *std::max_element(costs.begin(), costs.end()) * 1e6;
    state.counters["worst_cpu_us"] = worstCpu * 1e6;
    state.counters["over_1ms"] = static_cast<double>(std::count_if(costs.begin(), costs.end(), [](double c) { return c > 1e-3; }));
    state.counters["document_bytes"] = static_cast<double>(ovorun::ToJson(data).size());
}
BENCHMARK(BM_SaveFrameThreadCost)->Arg(0)->Arg(1)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// From Save() to the commit being durable on the writer thread (for
// information: no frame waits for it).
void BM_SaveCommitLatency(benchmark::State& state) {
    Setup setup(state);
    if (!setup.ready()) {
        state.SkipWithError("cannot open the store or start the disk load");
        return;
    }
    ovorun::GameData data = PlayedDocument();
    std::vector<double> latencies;
    for (auto _ : state) {
        ++data.User.Money;
        const auto start = Clock::now();
        const bool saved = ovorun::Database::Save(*setup.store, data) && setup.store->Flush();
        const double latency = std::chrono::duration<double>(Clock::now() - start).count();
        if (!saved) {
            state.SkipWithError("a commit failed");
            break;
        }
        state.SetIterationTime(latency);
        latencies.push_back(latency);
    }
    if (latencies.empty()) return;
    state.SetLabel(state.range(0) ? "disk under synced writes; for information" : "quiet disk; for information");
    state.counters["median_ms"] = Percentile(latencies, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(latencies, 0.99) * 1e3;
    state.counters["worst_ms"] = *std::max_element(latencies.begin(), latencies.end()) * 1e3;
}
BENCHMARK(BM_SaveCommitLatency)->Arg(0)->Arg(1)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
