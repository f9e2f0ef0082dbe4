#pragma once
// Turns the sun (this object, usually the directional light) with the run: low
// behind the egg when it breaks (Euler (45, -135, 0) over 0.7 s), back to the
// day angle (45, -30, 0) over 0.1 s while the result is shown.

#include "engine/object/Component.h"
#include "game/core/EventParam.h"

namespace ovorun {

class SunController : public engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    void OnStateChanged(const EventParam& param);

    bool listening_ = false;
};

}  // namespace ovorun
