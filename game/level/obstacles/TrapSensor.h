#pragma once
// Spikes that rise while the runner ("Player") is in the trigger: `thorn` goes up to a local
// height of 0.02 over 0.25 s on entry and back to 0 over 0.1 s on exit; disabled, it is down.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace ovorun {

class TrapSensor : public engine::Component {
public:
    engine::Ref<engine::GameObject> thorn;  // the spikes

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    void MoveThorn(float height, float seconds);
};

}  // namespace ovorun
