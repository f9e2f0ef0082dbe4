#pragma once
// The window build's haptics: records every request, as RecordingHaptics does,
// and rumbles every controller SdlInput has open with a short pattern for the
// kind. Controllers without rumble simply stay still. The SdlInput must outlive it.
//   engine.ProvideOwned<engine::Haptics>(std::make_unique<engine::GamepadHaptics>(sdlInput));

#include <cstdint>
#include <vector>

#include "engine/services/Haptics.h"

namespace engine {

class SdlInput;

class GamepadHaptics final : public Haptics {
public:
    // Motor strengths 0..65535 for the low- and high-frequency motors, for `milliseconds`.
    struct Rumble {
        uint16_t low = 0;
        uint16_t high = 0;
        uint32_t milliseconds = 0;
    };

    explicit GamepadHaptics(const SdlInput& input) : input_(input) { played_.reserve(RecordingHaptics::kReserved); }

    void Play(HapticKind kind) override;
    const std::vector<HapticKind>& played() const { return played_; }
    void Clear() { played_.clear(); }

    // The pattern for a kind; all zero for HapticKind::None.
    static Rumble RumbleFor(HapticKind kind);

private:
    const SdlInput& input_;
    std::vector<HapticKind> played_;
};

}  // namespace engine
