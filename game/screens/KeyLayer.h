#pragma once
// The three treasure keys under the level label: locked or owned, the owned
// ones shining. A key picked up on the road (ClaimKey) is counted here,
// through the wallet, up to three, and saved with the run's next save as road
// coins are; the layer slides in to show it and out again 2 s later. It also follows every other change of the saved count
// (the wheel's key prize, the treasure room spending them).

#include <array>
#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/render/Color.h"
#include "game/core/EventParam.h"
#include "game/screens/FeatureItem.h"

namespace engine {
class Image;
}

namespace ovorun {

class KeyLayer : public FeatureItem {
public:
    static constexpr int kKeys = 3;
    static constexpr float kShowSeconds = 2.0f;

    // How a key looks: a glyph and its colour.
    struct KeySprite {
        uint32_t icon = 0;
        engine::Color color = engine::Color::white;
    };

    // ---- Template data ----
    KeySprite lockSprite, unlockSprite;
    std::array<engine::Ref<engine::Image>, kKeys> keySprites;

    int numberOfKeyOwned = 0;

    // Shows the saved count.
    void UpdateKeyToUI();
    // All keys locked (the treasure room resets the saved count itself).
    void ResetKey();

    void Awake() override;
    void OnDestroy() override;

private:
    void ClaimKeyHandler(const EventParam& param);
    void ShowKey(int index, bool owned);
};

}  // namespace ovorun
