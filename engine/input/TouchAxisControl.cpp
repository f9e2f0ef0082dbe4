/*
 * Turns the first touch's drag into axis units, and registers with the input module on enable and
 * leaves it on disable.
 */
#include "engine/input/TouchAxisControl.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"

namespace engine {

void TouchAxisControl::SetAxisName(std::string_view name) {
    if (name == axisName_) return;
    // Kept in a local because RemoveTouchControl clears input_, which is still needed to register
    // again under the new name.
    Input* input = input_;
    if (input) input->RemoveTouchControl(*this);
    axisName_ = std::string(name);
    if (input) input->AddTouchControl(*this);
}

float TouchAxisControl::ValueFor(const Touch* firstTouch) const {
    if (!firstTouch) return 0.0f;
    // Ended counts too, since a lift can carry the last movement.
    if (firstTouch->phase != TouchPhase::Moved && firstTouch->phase != TouchPhase::Ended) return 0.0f;
    return firstTouch->deltaPosition.x * sensitivity_;
}

void TouchAxisControl::OnEnable() {
    Input* input = Input::Current();
    if (!input) {
        Log::Warning("TouchAxisControl on '{}': no input module is installed; it feeds nothing", name());
        return;
    }
    input->AddTouchControl(*this);
}

void TouchAxisControl::OnDisable() {
    if (input_) input_->RemoveTouchControl(*this);
}

}  // namespace engine
