#pragma once
// The --summary lines, the same for the headless and the window run: one line per
// level played, then the totals (levels, wins, the saved level and money, frames,
// simulated and wall time), then the allocations per frame by state and the worst frame.

#include <cstdint>

namespace ovorun::app {

class GameSession;

void PrintSummary(const GameSession& session, int64_t frames, double simulatedSeconds, double wallSeconds);

}  // namespace ovorun::app
