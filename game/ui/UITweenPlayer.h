#pragma once
// Plays a group of tweeners together and reports once the longest of them
// has had time to finish: "ForwardFinish" / "ReserveFinish" are delayed calls
// scheduled MaxDuration seconds after a play starts. Inactive tweeners do not
// play but still count towards MaxDuration, so the report comes at the same
// moment whatever is shown. A new play does not cancel an earlier report.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Relay.h"
#include "game/ui/UITweener.h"

namespace ovorun {

class UITweenPlayer : public engine::Component {
public:
    bool AutoPlay = false;  // PlayForward whenever the element becomes active
    std::vector<engine::Ref<UITweener>> ListTween;

    engine::Relay OnForwardFinish;
    engine::Relay OnReserveFinish;

    void PlayForward();
    void PlayReserve();
    void ForwardFinish() { OnForwardFinish.Dispatch(); }
    void ReserveFinish() { OnReserveFinish.Dispatch(); }
    // The largest MaxDuration over the tweeners that exist, active or not; 0 without any.
    float MaxDuration() const;

    void OnEnable() override;
};

}  // namespace ovorun
