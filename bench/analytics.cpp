// What a paid ad impression costs the frame it arrives in, on the real path:
// AnalyticsRevenueAds::SendEvent with the local analytics service writing its
// JSON lines (the log's writer thread takes them to the disk) and the player's
// key-value store keeping the running sum. A shown banner pays every refresh
// in the middle of a run, whose Play frames must allocate nothing, so the
// common case (the sum stays under the threshold, a threshold event of the
// format was sent earlier that day) is measured for allocations and time.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "bench/BenchFolder.h"
#include "app/AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/services/EventLog.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/store/KeyValueStore.h"
#include "game/analytics/AnalyticsRevenueAds.h"
#include "game/core/DateTime.h"

namespace {

using bench::Folder;

// A game's engine with the local analytics service and its log, and a banner impression.
struct Stage {
    Folder folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::EventLog> log;
    std::unique_ptr<engine::LocalAnalytics> analytics;
    ovorun::ImpressionData banner{.CountryCode = "US",
                                  .NetworkName = "LocalNet",
                                  .AdUnitIdentifier = "local-banner",
                                  .Placement = "Banner",
                                  .Revenue = 1e-7,  // a banner's share: far under the threshold
                                  .AdFormat = "banner"};

    Stage() {
        engine::EngineConfig config;
        config.dataDir = folder.path();
        engine = std::make_unique<engine::Engine>(config);
        log = std::make_unique<engine::EventLog>(folder.path() / engine::EventLog::kFileName, "bench",
                                                 [] { return std::chrono::system_clock::now(); });
        analytics = std::make_unique<engine::LocalAnalytics>(*engine, *log, 1);
        engine->Provide<engine::Analytics>(analytics.get());
        // A threshold event went out earlier today: its time is stored and read at every impression.
        engine->store()->SetString("time_login_check_revbanner", ovorun::DateTime::Now().ToIsoString());
        engine->store()->Save();
    }
    ~Stage() {
        engine->Provide<engine::Analytics>(nullptr);
        analytics.reset();
        log.reset();
        engine.reset();
    }
    // Runs `n` impressions, then lets the log's writer catch up.
    void Impressions(int n) {
        for (int i = 0; i < n; ++i)
            ovorun::AnalyticsRevenueAds::SendEvent(banner, ovorun::RevenueAdFormat::banner);
        log->FlushAndWait();
    }
};

// Heap allocations of one impression once the game has run a while (its log
// buffers have grown to a burst's size): the figure that must stay 0.
void BM_BannerImpressionAllocations(benchmark::State& state) {
    Stage stage;
    stage.Impressions(2000);  // warm: buffers grown, the store's statement prepared
    uint64_t allocations = 0;
    int64_t impressions = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t before = ovorun::app::AllocationCount();
        // Fewer than a log buffer holds, as between two rounds of its writer in a game.
        for (int i = 0; i < 40; ++i)
            ovorun::AnalyticsRevenueAds::SendEvent(stage.banner, ovorun::RevenueAdFormat::banner);
        allocations += ovorun::app::AllocationCount() - before;
        spent += std::chrono::steady_clock::now() - start;
        impressions += 40;
        stage.log->FlushAndWait();
    }
    const double n = static_cast<double>(impressions ? impressions : 1);
    state.counters["allocations_per_impression"] = static_cast<double>(allocations) / n;
    state.counters["us_per_impression"] = std::chrono::duration<double, std::micro>(spent).count() / n;
    state.SetLabel(ovorun::app::CountingAllocations() ? "target: 0 allocations per impression, <= 20 us"
                                                      : "allocations not counted in this program");
}
BENCHMARK(BM_BannerImpressionAllocations)->Iterations(50);

}  // namespace
