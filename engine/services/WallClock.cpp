/*
 * Takes the zone offset from localtime_r: tm_gmtoff counts seconds east of UTC, so 5400 becomes 90
 * minutes.
 */
#include "engine/services/WallClock.h"

#include <ctime>

namespace engine {

int SystemWallClock::UtcOffsetMinutes() const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    return ::localtime_r(&seconds, &local) ? static_cast<int>(local.tm_gmtoff / 60) : 0;
}

}  // namespace engine
