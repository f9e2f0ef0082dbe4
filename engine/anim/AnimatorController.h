#pragma once
// The description of a model's animation state graph: its parameters, its
// states (each a loop length and procedural motions of named child parts) and
// the transitions between them. Plain data, written by content code once and
// shared by every Animator that plays it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name{};
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is true

    static AnimatorParameter Float(std::string name, float value = 0.0f) {
        return {std::move(name), AnimatorParameterType::Float, value};
    }
    static AnimatorParameter Int(std::string name, int value = 0) {
        return {std::move(name), AnimatorParameterType::Int, static_cast<float>(value)};
    }
    static AnimatorParameter Bool(std::string name, bool value = false) {
        return {std::move(name), AnimatorParameterType::Bool, value ? 1.0f : 0.0f};
    }
    static AnimatorParameter Trigger(std::string name) {
        return {std::move(name), AnimatorParameterType::Trigger};
    }
};

// One test on a parameter; a transition fires when all of its conditions hold.
struct AnimatorCondition {
    enum class Mode {
        BoolEquals,  // a bool equals `flag`
        TriggerSet,  // a trigger is set; firing the transition consumes it
        Greater,     // an int or float is greater than `threshold`
        Less,        // an int or float is less than `threshold`
        Equals,      // an int equals `threshold`, or a float approximately does
    };
    std::string parameter{};
    Mode mode = Mode::BoolEquals;
    float threshold = 0.0f;
    bool flag = true;

    static AnimatorCondition Bool(std::string name, bool value) {
        return {std::move(name), Mode::BoolEquals, 0.0f, value};
    }
    static AnimatorCondition Trigger(std::string name) { return {std::move(name), Mode::TriggerSet}; }
    static AnimatorCondition Greater(std::string name, float value) {
        return {std::move(name), Mode::Greater, value};
    }
    static AnimatorCondition Less(std::string name, float value) {
        return {std::move(name), Mode::Less, value};
    }
    static AnimatorCondition Equals(std::string name, float value) {
        return {std::move(name), Mode::Equals, value};
    }
};

// Offset of a part from its rest pose: local position, and local rotation as
// Euler degrees applied after the rest rotation.
struct PartPose {
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};
};

// How a state moves one named child part of the model. Without `function` the
// pose is fixed + amplitude × sin(2π (cycles × time / length + phase)), which
// covers a fixed pose (no amplitude), a swing (rotation amplitude) and a bob
// (position amplitude).
struct PartMotion {
    std::string part{};  // child path from the animator's object, "Body/ArmL"
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};
    Vector3 bob{0.0f};    // position amplitude
    Vector3 swing{0.0f};  // rotation amplitude, degrees
    float cycles = 1.0f;  // sine periods per loop of the state
    float phase = 0.0f;   // sine offset, in periods
    // When set, replaces the above: pose for seconds into the state's loop.
    std::function<PartPose(float seconds)> function{};
};

struct AnimatorState {
    std::string name{};
    float length = 1.0f;  // seconds of one loop; normalized time = seconds in the state / length
    bool loop = true;     // a one-shot state holds its last pose once `length` has passed
    std::vector<PartMotion> parts{};
};

struct AnimatorTransition {
    static constexpr const char* AnyState = "Any State";

    std::string from{};  // a state's name, or AnyState
    std::string to{};
    std::vector<AnimatorCondition> conditions{};  // all must hold; none means "always"
    // Normalized time of the current state before which the transition may not fire.
    std::optional<float> exitTime{};
    float duration = 0.0f;  // seconds over which the two states' poses blend
    // Only for AnyState transitions: whether they may fire while already in `to`.
    bool canTransitionToSelf = false;
};

struct AnimatorController {
    std::string name{};  // for log messages
    std::vector<AnimatorParameter> parameters{};
    std::vector<AnimatorState> states{};
    // Checked in this order each frame: every AnyState one first, then the current state's.
    std::vector<AnimatorTransition> transitions{};
    std::string defaultState{};  // empty: the first state
};

}  // namespace engine
