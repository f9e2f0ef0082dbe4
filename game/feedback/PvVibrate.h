#pragma once
// The single entry for vibration: one haptic of a kind, only while the
// player's haptic setting is on.

#include "engine/services/Haptics.h"

namespace ovorun {

using HapticTypes = engine::HapticKind;

class PvVibrate {
public:
    static void Haptic(HapticTypes kind);
};

}  // namespace ovorun
