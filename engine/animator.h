// Animator: named parameters (triggers, bools, floats, ints) that drive a small state
// machine of named states and conditional transitions. The renderer plays what the current
// state names; game code only sets and reads parameters.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
};

class Animator : public Component {
  public:
    float speed = 1.0f;

    // Parameters come into being when first set; reading an unknown one gives its zero.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // --- states ---
    void AddState(std::string name);  // the first state added is the entry state
    void AddTransition(AnimatorTransition transition);
    void Play(std::string_view state);  // jumps at once
    const std::string& CurrentState() const { return current_; }
    bool IsInState(std::string_view state) const { return current_ == state; }
    // Seconds spent in the current state (scaled by speed).
    float StateTime() const { return stateTime_; }
    // Takes the first transition whose conditions hold; triggers it used are consumed.
    void Evaluate();

  protected:
    void OnUpdate() override;

  private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::Float;
        float value = 0;  // bools and triggers as 0 / 1
    };
    Parameter& At(std::string_view name, AnimatorParameterType type);
    float Read(std::string_view name) const;
    bool Holds(const AnimatorCondition& c) const;

    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<std::string> states_;
    std::vector<AnimatorTransition> transitions_;
    std::string current_;
    float stateTime_ = 0;
};

}  // namespace engine
