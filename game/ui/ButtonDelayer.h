#pragma once
// Hides a set of buttons when its element becomes active and reveals them
// once `time` seconds of game time have passed (the bonus layer's "no thanks"
// comes late, so the player sees the offer first).

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace ovorun {

class ButtonDelayer : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> buttons;
    float time = 0.0f;   // seconds
    float timer = 0.0f;  // seconds since the element became active

    void OnEnable() override;
    void Update() override;

private:
    void SetButtonsActive(bool active);
};

}  // namespace ovorun
