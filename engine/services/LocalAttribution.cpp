/*
 * Keeps a device identifier across starts and holds events back until the SDK has been started.
 * InitSDK must come first: it reads the identifier from idFile_, or draws and saves a new one.
 * StartSDK then sets the flag that SendEvent checks. Events that pass are counted and go to the
 * log that log_ finds at that moment.
 */
#include "engine/services/LocalAttribution.h"

#include <fmt/format.h>

#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/services/EventLog.h"

namespace engine {
namespace {

// A missing or empty file fails the length test, so InitSDK draws a new identifier. The cast is
// needed because isalnum is undefined for negative char values.
bool LooksLikeId(const std::string& text) {
    if (text.size() < 8 || text.size() > 64) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
    return true;
}

}  // namespace

LocalAttribution::LocalAttribution(std::function<EventLog*()> log, std::filesystem::path dataFolder, uint64_t seed)
    : log_(std::move(log)), idFile_(std::move(dataFolder) / kIdFileName), seed_(seed) {}

void LocalAttribution::InitSDK(std::string_view devKey, std::string_view appId) {
    if (devKey.empty()) Log::Warning("Attribution: initialised without a developer key.");
    (void)appId;
    initialised_ = true;
    std::string stored;
    if (std::ifstream in(idFile_); in) std::getline(in, stored);
    if (LooksLikeId(stored)) {
        deviceId_ = stored;
        return;
    }
    // Three numbers padded to at least eight hex digits, plus the dash, make 25 characters or
    // more, so LooksLikeId accepts the result at the next start.
    Random random(seed_ ^ 0x6174'7472'6962ull);
    deviceId_ = fmt::format("{:08x}-{:08x}{:08x}", random.NextUInt(), random.NextUInt(), random.NextUInt());
    std::error_code ec;
    // A failure here isn't checked by itself: without the folder the file below doesn't open, and
    // that is reported.
    std::filesystem::create_directories(idFile_.parent_path(), ec);
    std::ofstream out(idFile_, std::ios::trunc);
    out << deviceId_ << '\n';
    if (!out) Log::Error("Attribution: can't keep the device identifier in '{}'; it changes next start.",
                         idFile_.string());
}

void LocalAttribution::StartSDK() {
    if (!initialised_) {
        Log::Error("Attribution: started before InitSDK; events are ignored.");
        return;
    }
    started_ = true;
}

void LocalAttribution::SendEvent(std::string_view eventName, const std::map<std::string, std::string>& values) {
    if (!started_) {
        // Only the first early event is warned about; later ones are ignored silently.
        if (!warnedNotStarted_) Log::Warning("Attribution: '{}' sent before the SDK started; ignored.", eventName);
        warnedNotStarted_ = true;
        return;
    }
    ++eventsSent_;
    if (debug_) Log::Debug("Attribution event {}", eventName);
    EventLog* log = log_ ? log_() : nullptr;
    if (!log) return;
    std::vector<EventLog::Field> fields;
    fields.reserve(values.size());
    for (const auto& [key, value] : values) fields.push_back({key, std::string_view(value)});
    log->Append("attribution", eventName, fields);
}

}  // namespace engine
