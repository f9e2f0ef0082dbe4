#pragma once
// Network reachability as the device reports it. The system stand-in looks at
// the machine's network interfaces; tests and tools set a fixed answer.

#include <chrono>
#include <filesystem>
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability internetReachability() const = 0;
};

class FixedReachability final : public Reachability {
public:
    explicit FixedReachability(NetworkReachability value = NetworkReachability::ReachableViaLocalAreaNetwork)
        : value_(value) {}
    NetworkReachability internetReachability() const override { return value_; }
    void Set(NetworkReachability value) { value_ = value; }

private:
    NetworkReachability value_;
};

// Reachable when any interface other than loopback is up (read from sysfs).
// A phone reports changes as they happen; here the folder is read again at
// most once a second, so the ad network may ask at every load it finishes.
class SystemReachability final : public Reachability {
public:
    explicit SystemReachability(std::filesystem::path netClassDir = "/sys/class/net") : dir_(std::move(netClassDir)) {}
    NetworkReachability internetReachability() const override;

private:
    NetworkReachability Read() const;

    std::filesystem::path dir_;
    mutable std::optional<std::chrono::steady_clock::time_point> readAt_;
    mutable NetworkReachability read_ = NetworkReachability::NotReachable;
};

}  // namespace engine
