// How long one save of the player's document takes, commit included. The game
// saves on pause and after every purchase, so this is a frame-budget question.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/KeyValueStore.h"
#include "game/core/Database.h"

namespace {

void BM_SaveDefaultDocument(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovorun-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        auto store = engine::KeyValueStore::Open(dir / "ovorun.db");
        if (!store) {
            state.SkipWithError("cannot open the store");
        } else {
            const ovorun::GameData data;
            for (auto _ : state) {
                benchmark::DoNotOptimize(ovorun::Database::Save(*store, data));
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_SaveDefaultDocument)->Unit(benchmark::kMicrosecond);

}  // namespace
