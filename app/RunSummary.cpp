/*
 * Prints the session's results to stdout, one GameSession::Describe line each, then the totals and
 * frame statistics, reading level and money from the live GameManager.
 */
#include "app/RunSummary.h"

#include <fmt/format.h>

#include <cstdio>

#include "app/GameSession.h"
#include "game/core/GameManager.h"

namespace ovorun::app {

void PrintSummary(const GameSession& session, int64_t frames, double simulatedSeconds, double wallSeconds) {
    for (const LevelResult& r : session.results()) fmt::print("{}\n", GameSession::Describe(r));
    const GameManager* gm = GameManager::Instance();
    // Without a GameManager, level and money print as 0; so does the speed when no wall time
    // passed. 120 s simulated in 2 s prints 60x.
    fmt::print(
        "total: {} levels, {} wins, level now {}, money {}, {} frames, {:.1f} s simulated in {:.2f} s "
        "({:.0f}x real time)\n",
        session.results().size(), session.wins(), gm ? gm->Data.User.Level : 0, gm ? gm->Data.User.Money : 0,
        frames, simulatedSeconds, wallSeconds, wallSeconds > 0.0 ? simulatedSeconds / wallSeconds : 0.0);
    fmt::print("{}\n", session.frameStats().Describe());
    std::fflush(stdout);  // before anything at exit (a sanitizer's report) can cut the output short
}

}  // namespace ovorun::app
