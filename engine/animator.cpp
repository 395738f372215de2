/*
 * Runs a small state machine over named parameters, each stored as one float whatever its type.
 * Setters go through a shared lookup that creates missing parameters; reads never create them.
 * Each update advances the state clock, then tries transitions in the order they were added and
 * takes at most one.
 */
#include "engine/animator.h"

#include <algorithm>
#include <limits>

#include "engine/time.h"

namespace engine {

Animator::Parameter& Animator::At(std::string_view name, AnimatorParameterType type) {
    auto it = parameters_.find(name);
    if (it == parameters_.end())
        it = parameters_.emplace(std::string(name), Parameter{type, 0}).first;
    // The latest setter decides the type, and Evaluate consumes only parameters whose type is
    // Trigger at that moment.
    it->second.type = type;
    return it->second;
}

float Animator::Read(std::string_view name) const {
    auto it = parameters_.find(name);
    return it == parameters_.end() ? 0.0f : it->second.value;
}

void Animator::SetTrigger(std::string_view name) {
    At(name, AnimatorParameterType::Trigger).value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    At(name, AnimatorParameterType::Trigger).value = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    return Read(name) != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    At(name, AnimatorParameterType::Bool).value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    return Read(name) != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    At(name, AnimatorParameterType::Float).value = value;
}
float Animator::GetFloat(std::string_view name) const {
    return Read(name);
}
void Animator::SetInteger(std::string_view name, int value) {
    // A float holds every integer exactly only up to 16777216 in magnitude; 16777217 is stored as
    // 16777216.
    At(name, AnimatorParameterType::Int).value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    // A float parameter read as an integer saturates instead of overflowing; NaN reads 0.
    const float v = Read(name);
    if (v != v) return 0;
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    // The largest int, 2147483647, has no exact float, so the test uses 2147483648, the first
    // float too large to cast.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}
bool Animator::HasParameter(std::string_view name) const {
    return parameters_.find(name) != parameters_.end();
}

void Animator::AddState(std::string name) {
    if (std::find(states_.begin(), states_.end(), name) != states_.end()) return;
    states_.push_back(name);
    if (current_.empty()) current_ = std::move(name);
}

void Animator::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
}

void Animator::Play(std::string_view state) {
    // An unknown state leaves the current one and its clock untouched. Parameters are not looked
    // at, so set triggers stay set.
    if (std::find(states_.begin(), states_.end(), state) == states_.end()) return;
    current_ = std::string(state);
    stateTime_ = 0;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const float v = Read(c.parameter);
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v != 0;
        case AnimatorConditionMode::IfNot:
            return v == 0;
        case AnimatorConditionMode::Greater:
            return v > c.threshold;
        case AnimatorConditionMode::Less:
            return v < c.threshold;
        case AnimatorConditionMode::Equals:
            return v == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

void Animator::Evaluate() {
    for (const AnimatorTransition& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (t.to == current_ && t.from.empty()) continue;  // any-state does not re-enter itself
        // all_of is true for an empty list, so a transition without conditions fires on the first
        // Evaluate that reaches it.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [this](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        // Runs only once all conditions hold, so a trigger tested by a failed transition stays set
        // for later ones.
        for (const AnimatorCondition& c : t.conditions) {
            auto it = parameters_.find(c.parameter);
            if (it != parameters_.end() && it->second.type == AnimatorParameterType::Trigger)
                it->second.value = 0;
        }
        current_ = t.to;
        stateTime_ = 0;
        // One step per call: with A to B and B to C both ready, C is reached on the second call.
        return;
    }
}

void Animator::OnUpdate() {
    // Adding time first means a state entered in this update starts at 0.
    stateTime_ += Time::deltaTime() * speed;
    Evaluate();
}

}  // namespace engine
