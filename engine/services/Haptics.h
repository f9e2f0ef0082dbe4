#pragma once
// The device's haptics: one feedback pattern of a kind at a time. The local
// stand-in records every request (and the window backend rumbles an attached
// gamepad); a phone build passes the kinds to the platform's library.

#include <cstddef>
#include <vector>

namespace engine {

enum class HapticKind {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Play(HapticKind kind) = 0;
};

class RecordingHaptics final : public Haptics {
public:
    // Room for a long session's requests up front: a request made in a run's frame never allocates.
    static constexpr size_t kReserved = 4096;

    RecordingHaptics() { played_.reserve(kReserved); }
    void Play(HapticKind kind) override { played_.push_back(kind); }
    const std::vector<HapticKind>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    std::vector<HapticKind> played_;
};

}  // namespace engine
