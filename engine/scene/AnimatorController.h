// The data of an animation state machine, shared by every animator that plays it: parameters, states with
// their procedural clips and events, and the transitions between states.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  bool defaultValue = false;  // flags only; a trigger always starts unset
};

// A trigger condition holds while the trigger is set; a flag condition while the flag equals `value`.
struct AnimatorCondition {
  std::string parameter;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  bool value = true;

  static AnimatorCondition Trigger(std::string name);
  static AnimatorCondition Flag(std::string name, bool value);
};

struct AnimatorTransition {
  std::string from;  // a state's name, or AnimatorController::kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold; the triggers among them are consumed
  // Also waits for the current state's pass to end (a looping state: the end of any pass). With no
  // conditions this is the automatic exit of a clip that plays once.
  bool atEndOfClip = false;
  // Any-state transitions only: whether one may re-enter the state the animator is already in.
  bool canTransitionToSelf = false;
};

// Calls the operation `name` when the state's time passes `normalizedTime` (in [0, 1]).
struct AnimationEvent {
  float normalizedTime = 0.0f;
  std::string name;
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float length = 1.0f;  // seconds per pass at speed 1; 0 or less holds the clip's end pose at once
  bool loop = false;
  std::vector<AnimationEvent> events;
};

struct AnimatorController {
  static constexpr std::string_view kAnyState = "Any State";

  std::vector<AnimatorParameter> parameters;  // parameters named by conditions need not be listed
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // any-state ones are tried first, then in list order
  std::string defaultState;                     // empty: the first state

  int FindState(std::string_view name) const;  // -1 when absent
  int DefaultStateIndex() const;               // -1 when there is no state
  // The declared parameters, then those only named by conditions.
  std::vector<AnimatorParameter> AllParameters() const;
  // Authoring mistakes, one readable line each (unknown states, a transition that would fire every frame,
  // keys or events outside [0, 1] or out of time order, a state defined twice, one name used as a trigger
  // and as a flag); empty when sound.
  std::vector<std::string> Problems() const;
};

}  // namespace engine
