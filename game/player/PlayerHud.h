#pragma once
// What the runner shows on the play screen. The play screen implements it and
// provides it to the engine (engine::Engine::Provide<PlayerHud>); until then the
// runner skips these calls.

#include <string_view>

namespace ovorun {

class PlayerHud {
public:
    enum class Part { Leg, Arm, Body, Head };

    virtual ~PlayerHud() = default;
    // The key layer becomes visible when a key is picked up.
    virtual void ShowKeyLayer() = 0;
    // The kind's icon for a part; -1 hides it.
    virtual void SetPartSprite(Part part, int type) = 0;
    virtual void UpdatePlayerHp(int hp) = 0;
    // "Body: 9", "Hands: 3", "Legs: 7", "Head: 3".
    virtual void SetPowerLabels(std::string_view body, std::string_view hands, std::string_view legs,
                                std::string_view head) = 0;
};

}  // namespace ovorun
