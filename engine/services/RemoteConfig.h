#pragma once
// The remote configuration SDK as the game's RemoteConfigManager talks to it:
// defaults, a fetch from the server, and activation of what was fetched. Reads
// see the ACTIVE values (activated earlier, possibly in an earlier run, else the
// defaults). Every `done` callback runs later on the frame thread, never inside
// the call that started it; a real SDK's continuations are marshalled there too.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A default or fetched value: bool, integer, floating point or text.
using RemoteValue = std::variant<bool, int64_t, double, std::string>;

enum class RemoteFetchStatus { Success, Failure, Pending };
enum class RemoteFetchFailureReason { None, Error, Throttled };

// How one fetch task ended.
struct RemoteFetchOutcome {
    bool canceled = false;
    bool faulted = false;
};

// What the SDK remembers of the last fetch. Times are calendar seconds since the epoch (0: never).
struct RemoteFetchInfo {
    RemoteFetchStatus lastFetchStatus = RemoteFetchStatus::Pending;
    RemoteFetchFailureReason lastFetchFailureReason = RemoteFetchFailureReason::None;
    std::string failureMessage;  // why the last fetch failed, for the log
    int64_t fetchTime = 0;
    int64_t throttledEndTime = 0;
};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual void SetDefaultsAsync(std::map<std::string, RemoteValue, std::less<>> defaults,
                                  std::function<void()> done) = 0;
    // Asks the server for its values unless the last fetch is younger than `cacheExpirationSeconds`.
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const RemoteFetchOutcome&)> done) = 0;
    // Makes the last fetched values the active ones (kept for later runs); `done(changed)`.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;

    // The active value of `key` as that type; a missing key or a value that does
    // not convert gives the type's zero (false, 0, 0.0), as the SDKs do.
    virtual bool GetBool(std::string_view key) const = 0;
    virtual int64_t GetLong(std::string_view key) const = 0;
    virtual double GetDouble(std::string_view key) const = 0;

    virtual RemoteFetchInfo Info() const = 0;
};

}  // namespace engine
