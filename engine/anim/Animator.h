#pragma once
// Plays an AnimatorController on a model: keeps its parameters, runs its state
// graph every frame and poses the model's named child parts. Game code sets
// parameters in Update; the animator steps in LateUpdate, so it sees them the
// same frame. It advances only while enabled, by scaled time × speed. Unknown
// parameter or state names are ignored with one warning per name.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Transform;

class Animator final : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    explicit Animator(AnimatorController controller)
        : Animator(std::make_shared<const AnimatorController>(std::move(controller))) {}

    // Starts the new graph from its default state with default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController& controller() const { return *controller_; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Jumps to the state at its start, dropping any transition under way.
    void Play(std::string_view stateName);

    // Multiplies scaled time; 0 freezes the graph, negative values count as 0.
    float speed() const { return speed_; }
    void SetSpeed(float value);
    // Off: the graph still runs but the model's parts are left alone (headless runs).
    bool applyPoses() const { return applyPoses_; }
    void SetApplyPoses(bool value) { applyPoses_ = value; }

    // The state playing; during a transition, the one being left. Empty without states.
    const std::string& currentStateName() const;
    // The state being blended to; empty when not in a transition.
    const std::string& nextStateName() const;
    // Seconds in the current state / its length; past 1 once it has looped.
    float normalizedTime() const;
    bool IsInTransition() const { return next_ >= 0; }

    void LateUpdate() override;

private:
    struct Parameter {
        AnimatorParameterType type;
        float number;  // float value
        int integer;   // int value
        bool flag;     // bool and trigger value
    };
    struct Condition {
        int parameter;  // -1: never holds (it was reported at set-up)
        AnimatorCondition::Mode mode;
        float threshold;
        bool flag;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration;
        bool canTransitionToSelf;
    };
    struct Part {
        std::string path;
        Ref<Transform> transform;
        Vector3 restPosition{0.0f};
        Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void Resolve();
    int FindState(std::string_view name) const;
    // Index of the parameter of that name and type (or a trigger, when `orTrigger`);
    // -1 after a one-time warning.
    int FindParameter(std::string_view name, AnimatorParameterType type, bool orTrigger = false) const;
    void WarnOnce(std::string_view kind, std::string_view name, std::string_view problem) const;
    bool Holds(const Condition& c) const;
    const Transition* FirstReady() const;
    void Fire(const Transition& t);
    void Step(float dt);
    void BindParts();
    PartPose PoseOf(int state, int part, float seconds) const;
    void ApplyPoses();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;
    std::vector<Transition> transitions_;        // in declared order
    std::vector<std::vector<int>> stateMotion_;  // [state][part]: index into the state's parts, or -1
    std::vector<Part> parts_;
    bool partsBound_ = false;

    int current_ = -1;
    int next_ = -1;
    float currentTime_ = 0.0f;
    float nextTime_ = 0.0f;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
    float speed_ = 1.0f;
    bool applyPoses_ = true;
    mutable std::vector<std::pair<std::string, std::string>> warned_;  // (kind, name) already reported
};

}  // namespace engine
