#include "game/core/PvDebug.h"

#include "engine/log/Log.h"

namespace ovorun {

using engine::LogLevel;

namespace {
// Checked before the prefix is joined on: a dropped line costs no allocation.
bool Written(LogLevel level) {
    return PvDebug::enabled && level >= engine::Log::MinimumLevel();
}
}  // namespace

bool PvDebug::Wanted() {
    return Written(LogLevel::Debug);
}

void PvDebug::Log(std::string_view o) {
    if (Written(LogLevel::Debug)) engine::Log::Write(LogLevel::Debug, prefixNormal + std::string(o));
}

// Colour only matters on consoles that render it; the text is the same.
void PvDebug::Log(std::string_view o, PvColor) { Log(o); }

void PvDebug::LogWarning(std::string_view o) {
    if (Written(LogLevel::Warning)) engine::Log::Write(LogLevel::Warning, prefixWarning + std::string(o));
}

void PvDebug::LogError(std::string_view o) {
    if (Written(LogLevel::Error)) engine::Log::Write(LogLevel::Error, prefixError + std::string(o));
}

}  // namespace ovorun
