#pragma once
// An on-screen drag control: while enabled, it adds the horizontal drag of the
// first touch the game owns (fingers the interface claimed are left out) since
// the previous frame to a named axis (default "Horizontal"),
// as pixels × sensitivity. It reads 0 when there is no touch or the touch is
// still. The Input module must be installed before the control is enabled.

#include <string>
#include <string_view>

#include "engine/object/Component.h"

namespace engine {

class Input;
struct Touch;

class TouchAxisControl final : public Component {
public:
    explicit TouchAxisControl(std::string axisName = "Horizontal", float sensitivity = 0.01f)
        : axisName_(std::move(axisName)), sensitivity_(sensitivity) {}

    const std::string& axisName() const { return axisName_; }
    void SetAxisName(std::string_view name);
    // Axis units per pixel of drag. The default 0.01 makes a 100-pixel drag in
    // one frame worth 1; negative values invert the control.
    float sensitivity() const { return sensitivity_; }
    void SetSensitivity(float value) { sensitivity_ = value; }

    // This frame's contribution for the given first touch (the Input module asks).
    float ValueFor(const Touch* firstTouch) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Input;
    std::string axisName_;
    float sensitivity_;
    Input* input_ = nullptr;  // the module it is registered with while enabled
};

}  // namespace engine
