/*
 * Turns a controller's named states, parameters and transitions into index tables once, then steps
 * and poses from them in LateUpdate. Resolve builds the tables and has to run after controller_
 * changes, because parameters_, transitions_ and stateMotion_ refer to it by index. Each frame
 * Step advances the clocks and may finish a blend or fire a transition, then ApplyPoses writes the
 * result to the child transforms. current_ and next_ carry the graph's position between the two:
 * -1 in current_ means there are no states, -1 in next_ means no blend is running.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Zero, negative and NaN lengths all fail the comparison and become 1, so normalizedTime and
// PoseOf can divide by the result.
float LengthOf(const AnimatorState& state) {
    return state.length > 0.0f ? state.length : 1.0f;
}

// Holds picks the field to read by mode, so a condition on the wrong type would test a value that
// its setter does not write.
bool ConditionFits(AnimatorCondition::Mode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorCondition::Mode::BoolEquals:
            return type == AnimatorParameterType::Bool;
        case AnimatorCondition::Mode::TriggerSet:
            return type == AnimatorParameterType::Trigger;
        case AnimatorCondition::Mode::Greater:
        case AnimatorCondition::Mode::Less:
        case AnimatorCondition::Mode::Equals:
            return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
    }
    return false;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    assert(controller && "an Animator needs a controller");
    // With asserts compiled out, null becomes an empty controller, which keeps controller_
    // non-null for the methods that dereference it.
    if (!controller) controller = std::make_shared<const AnimatorController>();
    // Parts the old graph posed go back to rest before the new one takes over.
    for (const Part& part : parts_)
        if (Transform* t = part.transform.get()) {
            // Has to happen before Resolve clears parts_: the rest poses live there, and the next
            // BindParts would otherwise record a posed transform as the rest pose.
            t->SetLocalPosition(part.restPosition);
            t->SetLocalRotation(part.restRotation);
        }
    controller_ = std::move(controller);
    Resolve();
}

// Starts the graph over: parameters, transitions, part bindings and clocks are rebuilt, while
// speed_, applyPoses_ and warned_ carry over from the previous controller.
void Animator::Resolve() {
    const AnimatorController& c = *controller_;
    const std::string_view label = c.name.empty() ? std::string_view("(unnamed)") : std::string_view(c.name);

    parameters_.clear();
    for (size_t i = 0; i < c.parameters.size(); ++i) {
        const AnimatorParameter& p = c.parameters[i];
        // A duplicate is still added below, so parameters_ keeps the same indexes as the
        // controller's list; lookups scan from the front and stop at the first.
        for (size_t j = 0; j < i; ++j)
            if (c.parameters[j].name == p.name)
                Log::Warning("Animator controller '{}': parameter '{}' is declared twice; the first is used",
                             label, p.name);
        // The default is stored in each representation, and the type decides which one is read: an
        // Int default of 3.0 gives integer 3. Triggers start unset whatever their default.
        parameters_.push_back({p.type, p.defaultValue, static_cast<int>(std::lround(p.defaultValue)),
                               p.defaultValue != 0.0f && p.type != AnimatorParameterType::Trigger});
    }

    for (size_t i = 0; i < c.states.size(); ++i) {
        const AnimatorState& s = c.states[i];
        // FindState returns the first match, so a different index means an earlier state already
        // has this name.
        if (FindState(s.name) != static_cast<int>(i))
            Log::Warning("Animator controller '{}': state '{}' is declared twice; the first is used", label,
                         s.name);
        if (!(s.length > 0.0f))
            Log::Warning("Animator controller '{}': state '{}' has length {}; 1 s is used", label, s.name,
                         s.length);
    }

    transitions_.clear();
    for (const AnimatorTransition& t : c.transitions) {
        const bool fromAny = t.from == AnimatorTransition::AnyState;
        const int from = fromAny ? -1 : FindState(t.from);
        const int to = FindState(t.to);
        // An unknown source also resolves to -1, the mark for any state; keeping such a transition
        // would let it fire from everywhere.
        if ((!fromAny && from < 0) || to < 0) {
            Log::Warning(
                "Animator controller '{}': transition '{}' -> '{}' names an unknown state; it is dropped",
                label, t.from, t.to);
            continue;
        }
        Transition resolved{from, to, {}, t.exitTime, t.duration, t.canTransitionToSelf};
        for (const AnimatorCondition& cond : t.conditions) {
            int index = -1;
            for (size_t i = 0; i < c.parameters.size() && index < 0; ++i)
                if (c.parameters[i].name == cond.parameter) index = static_cast<int>(i);
            // The bad condition is kept with index -1 instead of being left out, because a
            // transition with one test fewer would fire more easily.
            if (index < 0 || !ConditionFits(cond.mode, parameters_[index].type)) {
                Log::Warning(
                    "Animator controller '{}': transition '{}' -> '{}' tests parameter '{}', which {}; it "
                    "never "
                    "fires",
                    label, t.from, t.to, cond.parameter, index < 0 ? "does not exist" : "has another type");
                index = -1;
            }
            resolved.conditions.push_back({index, cond.mode, cond.threshold, cond.flag});
        }
        transitions_.push_back(std::move(resolved));
    }

    // Every part any state moves, once, so blending between states can reach them all.
    parts_.clear();
    partsBound_ = false;
    stateMotion_.assign(c.states.size(), {});
    // For example, if state 0 moves "Body" and "Body/ArmL" and state 1 moves just "Body", parts_
    // gets two entries and the rows of stateMotion_ are {0, 1} and {0, -1}.
    for (const AnimatorState& s : c.states)
        for (const PartMotion& m : s.parts)
            if (std::none_of(parts_.begin(), parts_.end(), [&](const Part& p) { return p.path == m.part; }))
                parts_.push_back(Part{m.part, {}, Vector3(0.0f), Quat::identity});
    for (size_t s = 0; s < c.states.size(); ++s) {
        stateMotion_[s].assign(parts_.size(), -1);
        const auto& motions = c.states[s].parts;
        // When a state lists the same part twice, the first motion wins, since a filled slot is
        // not overwritten.
        for (size_t m = 0; m < motions.size(); ++m)
            for (size_t p = 0; p < parts_.size(); ++p)
                if (parts_[p].path == motions[m].part && stateMotion_[s][p] < 0)
                    stateMotion_[s][p] = static_cast<int>(m);
    }

    current_ = c.states.empty() ? -1 : 0;
    if (!c.defaultState.empty()) {
        const int index = FindState(c.defaultState);
        if (index < 0)
            Log::Warning(
                "Animator controller '{}': default state '{}' does not exist; the first state is used", label,
                c.defaultState);
        else
            current_ = index;
    }
    next_ = -1;
    currentTime_ = nextTime_ = blendElapsed_ = blendDuration_ = 0.0f;
}

int Animator::FindState(std::string_view name) const {
    const auto& states = controller_->states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Keyed by kind and name, not by problem, so a name reported as missing stays silent if it later
// has the wrong type, even under a new controller. warned_ is mutable so that const getters can
// report too.
void Animator::WarnOnce(std::string_view kind, std::string_view name, std::string_view problem) const {
    for (const auto& [warnedKind, warnedName] : warned_)
        if (warnedKind == kind && warnedName == name) return;
    warned_.emplace_back(std::string(kind), std::string(name));
    Log::Warning("Animator on '{}': {} '{}' {}; ignored", gameObject().name(), kind, name, problem);
}

// The first declaration with the name decides: if its type does not fit, the search ends there.
// The index serves both the controller's list and parameters_, which run in parallel.
int Animator::FindParameter(std::string_view name, AnimatorParameterType type, bool orTrigger) const {
    const auto& declared = controller_->parameters;
    for (size_t i = 0; i < declared.size(); ++i) {
        if (declared[i].name != name) continue;
        const AnimatorParameterType actual = parameters_[i].type;
        if (actual == type || (orTrigger && actual == AnimatorParameterType::Trigger))
            return static_cast<int>(i);
        WarnOnce("parameter", name, "has another type");
        return -1;
    }
    WarnOnce("parameter", name, "does not exist");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = FindParameter(name, AnimatorParameterType::Bool); i >= 0) parameters_[i].flag = value;
}

// Also accepts a trigger, giving whether it is still waiting to be consumed; an unknown name reads
// as false.
bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && parameters_[i].flag;
}

// The flag stays up until a transition testing it fires or ResetTrigger clears it, so a trigger
// set during a blend waits for the blend to end.
void Animator::SetTrigger(std::string_view name) {
    if (int i = FindParameter(name, AnimatorParameterType::Trigger); i >= 0) parameters_[i].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = FindParameter(name, AnimatorParameterType::Trigger); i >= 0) parameters_[i].flag = false;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = FindParameter(name, AnimatorParameterType::Int); i >= 0) parameters_[i].integer = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = FindParameter(name, AnimatorParameterType::Int);
    return i >= 0 ? parameters_[i].integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = FindParameter(name, AnimatorParameterType::Float); i >= 0) parameters_[i].number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(name, AnimatorParameterType::Float);
    return i >= 0 ? parameters_[i].number : 0.0f;
}

// Playing the current state restarts it, and an unknown name leaves everything as it was. The
// blend clocks may stay stale because they are read only while next_ is set, and Fire resets them.
void Animator::Play(std::string_view stateName) {
    const int state = FindState(stateName);
    if (state < 0) {
        WarnOnce("state", stateName, "does not exist");
        return;
    }
    current_ = state;
    currentTime_ = 0.0f;
    next_ = -1;
}

void Animator::SetSpeed(float value) {
    // Written as a negation so that NaN is caught along with negative values.
    if (!(value >= 0.0f)) {
        Log::Warning("Animator on '{}': speed {} is not allowed; 0 is used", gameObject().name(), value);
        value = 0.0f;
    }
    speed_ = value;
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return current_ >= 0 ? controller_->states[current_].name : none;
}

const std::string& Animator::nextStateName() const {
    static const std::string none;
    return next_ >= 0 ? controller_->states[next_].name : none;
}

// Not wrapped: 5 s into a 2 s state gives 2.5, so an exit time of 0.9 stays satisfied after the
// first loop instead of opening once per loop.
float Animator::normalizedTime() const {
    return current_ >= 0 ? currentTime_ / LengthOf(controller_->states[current_]) : 0.0f;
}

bool Animator::Holds(const Condition& c) const {
    if (c.parameter < 0) return false;
    const Parameter& p = parameters_[c.parameter];
    const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.integer) : p.number;
    switch (c.mode) {
        case AnimatorCondition::Mode::BoolEquals:
            return p.flag == c.flag;
        case AnimatorCondition::Mode::TriggerSet:
            return p.flag;
        case AnimatorCondition::Mode::Greater:
            return value > c.threshold;
        case AnimatorCondition::Mode::Less:
            return value < c.threshold;
        case AnimatorCondition::Mode::Equals:
            // For an int the threshold is rounded to the nearest whole number, so 2.6 matches 3.
            return p.type == AnimatorParameterType::Int ? p.integer == std::lround(c.threshold)
                                                        : Mathf::Approximately(p.number, c.threshold);
    }
    return false;
}

// Returns the first match in declared order within each group. The pointer goes into transitions_
// and is valid until Resolve rebuilds that list.
const Animator::Transition* Animator::FirstReady() const {
    // Any-state transitions take precedence, as they usually carry hits and deaths.
    for (int from : {-1, current_}) {
        for (const Transition& t : transitions_) {
            if (t.from != from) continue;
            // Without this, an any-state transition whose bool condition stays true would restart
            // its own target again and again. Ordinary transitions from a state to itself are not
            // held back by the flag.
            if (from < 0 && t.to == current_ && !t.canTransitionToSelf) continue;
            if (t.exitTime && normalizedTime() < *t.exitTime) continue;
            // all_of is true for an empty list, so a transition without conditions depends on its
            // exit time alone.
            if (std::all_of(t.conditions.begin(), t.conditions.end(),
                            [this](const Condition& c) { return Holds(c); }))
                return &t;
        }
    }
    return nullptr;
}

// Consumes the triggers this transition tested; other triggers stay set. Step calls it with no
// blend running, so the immediate cut below can leave next_ at -1.
void Animator::Fire(const Transition& t) {
    for (const Condition& c : t.conditions)
        if (c.mode == AnimatorCondition::Mode::TriggerSet && c.parameter >= 0)
            parameters_[c.parameter].flag = false;
    if (t.duration <= 0.0f) {
        current_ = t.to;
        currentTime_ = 0.0f;
        return;
    }
    // current_ stays in place and keeps advancing, so both states move during the blend.
    next_ = t.to;
    nextTime_ = blendElapsed_ = 0.0f;
    blendDuration_ = t.duration;
}

void Animator::Step(float dt) {
    if (current_ < 0) return;
    currentTime_ += dt;
    if (next_ >= 0) {
        nextTime_ += dt;
        blendElapsed_ += dt;
        if (blendElapsed_ < blendDuration_) return;  // a blend under way is not interrupted
        current_ = next_;
        // The new state has been playing since the blend began, so it keeps its clock: after a 0.3
        // s blend it continues from at least 0.3 s instead of jumping back to its start.
        currentTime_ = nextTime_;
        next_ = -1;
    }
    // Also reached in the frame a blend ends, so the next transition can start without a frame's
    // delay. At most one fires per step.
    if (const Transition* t = FirstReady()) Fire(*t);
}

void Animator::LateUpdate() {
    Step(Time::deltaTime() * speed_);
    if (applyPoses_) ApplyPoses();
}

void Animator::BindParts() {
    // Set before the search, so a missing part is reported once per controller set-up and not
    // looked up again each frame.
    partsBound_ = true;
    for (Part& part : parts_) {
        Transform* t = transform().Find(part.path);
        if (!t) {
            Log::Warning("Animator on '{}': part '{}' is not a child path of the model; it is not posed",
                         gameObject().name(), part.path);
            continue;
        }
        part.transform = t;
        // Binding happens on the first posing, before any offset is written, so these values are
        // the model's own pose at that moment.
        part.restPosition = t->localPosition();
        part.restRotation = t->localRotation();
    }
}

// Gives an offset from rest, not a final pose. A state without a motion for the part gives a zero
// offset, so blending into it eases the part back to rest.
PartPose Animator::PoseOf(int state, int part, float seconds) const {
    const int motion = stateMotion_[state][part];
    if (motion < 0) return {};
    const AnimatorState& s = controller_->states[state];
    const PartMotion& m = s.parts[motion];
    const float length = LengthOf(s);
    // At 5 s into a 2 s state, a loop samples 1 s and a one-shot holds at 2 s.
    const float t = s.loop ? Mathf::Repeat(seconds, length) : std::min(seconds, length);
    if (m.function) return m.function(t);
    // With length 2, cycles 1 and phase 0, t = 0.5 is a quarter period: the sine is 1 and the part
    // is at full amplitude.
    const float wave = std::sin(2.0f * Mathf::PI * (m.cycles * t / length + m.phase));
    return {m.position + m.bob * wave, m.rotation + m.swing * wave};
}

void Animator::ApplyPoses() {
    if (current_ < 0 || parts_.empty()) return;
    if (!partsBound_) BindParts();
    // blendDuration_ is above 0 whenever next_ is set, since Fire cuts directly for durations of 0
    // or less. 0.1 s into a 0.4 s blend gives 0.25.
    const float weight = next_ >= 0 ? Mathf::Clamp01(blendElapsed_ / blendDuration_) : 0.0f;
    for (int i = 0; i < static_cast<int>(parts_.size()); ++i) {
        Transform* t = parts_[i].transform.get();
        if (!t) continue;
        const PartPose from = PoseOf(current_, i, currentTime_);
        Vector3 position = from.position;
        Quaternion rotation = Quat::Euler(from.rotation);
        if (next_ >= 0) {
            const PartPose to = PoseOf(next_, i, nextTime_);
            position = Vec3::LerpUnclamped(position, to.position, weight);
            rotation = Quat::Slerp(rotation, Quat::Euler(to.rotation), weight);
        }
        // Built from the stored rest pose rather than the current transform, so offsets do not add
        // up from frame to frame. Other changes to a bound part's local position or rotation are
        // overwritten here.
        t->SetLocalPosition(parts_[i].restPosition + position);
        t->SetLocalRotation(parts_[i].restRotation * rotation);
    }
}

}  // namespace engine
