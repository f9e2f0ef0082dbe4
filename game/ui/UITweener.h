#pragma once
// Plays a list of timed move, scale and fade steps on one UI element, set up
// on the element instead of in a screen's code. All steps run in parallel,
// each after its own delay; forwards goes from each step's ValueFrom to its
// ValueTo, in reverse the other way. A play ends MaxDuration seconds after it
// began with OnForwardFinish (every step then snapped to ValueTo) or
// OnReserveFinish (snapped back to ValueFrom). Steps count scaled game time.
//
// The finish handlers are the delayed calls "ForwardFinish" / "ReserveFinish".
// A new play cancels the finish call scheduled by the previous one, but steps
// of the previous play still waiting out their delay run all the same.

#include <vector>

#include "engine/math/Math.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/time/Relay.h"
#include "engine/time/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace ovorun {

class UITweener : public engine::Component {
public:
    enum class ANIM {
        NONE = 0,
        MOVE_LEFT = 1,
        MOVE_RIGHT = 2,
        MOVE_UP = 3,
        MOVE_DOWN = 4,
        SCALE = 5,
        FADE = 6
    };

    // One step. Values are a distance from originPos along the move's
    // direction (canvas units), a uniform scale, or an alpha.
    struct AnimUISetup {
        ANIM Anim = ANIM::NONE;
        float Delay = 0.0f;     // seconds
        float Duration = 0.0f;  // seconds
        float ValueFrom = 0.0f;
        float ValueTo = 0.0f;
    };

    bool AutoPlay = false;                  // play forwards whenever the element becomes active
    bool HideInFinish = false;              // deactivate this element when a step's tween ends
    engine::Ref<engine::CanvasGroup> Root;  // moved, scaled (its transform) and faded
    std::vector<AnimUISetup> Anims;
    engine::Vector3 originPos{0.0f};  // local position move values are measured from

    engine::Relay OnForwardFinish;
    engine::Relay OnReserveFinish;

    void AnimIn();   // Reset, then forwards
    void AnimOut();  // Complete, then in reverse
    void PlayAnim(bool forward);
    void Reset();     // every step at ValueFrom
    void Complete();  // every step at ValueTo
    void ForwardFinish();
    void ReserveFinish();
    // The largest Delay + Duration over the steps that are not NONE; 0 without any.
    float MaxDuration() const;

    void OnEnable() override;

private:
    static engine::Vector3 Direction(ANIM anim);
    void StopFade();
    void Put(const AnimUISetup& step, float value);
    engine::Routine RunStep(AnimUISetup step, bool forward);
    void OnStepTweenEnd();
};

}  // namespace ovorun
