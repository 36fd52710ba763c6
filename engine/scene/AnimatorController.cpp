// Look-ups and authoring checks of animation state machine data.
#include "engine/scene/AnimatorController.h"

#include <utility>

namespace engine {

// Answers look-ups over an animation controller's lists and collects its authoring mistakes as
// text. The look-ups are linear scans by name. FindState returns the first match, and both the
// choice of default state and the checks build on it. AllParameters merges the declared parameters
// with those that conditions name, and Problems compares each condition's kind with that merged
// list. Nothing here changes the controller, so a result describes the lists as they were at the
// call.
AnimatorCondition AnimatorCondition::Trigger(std::string name) {
  return AnimatorCondition{std::move(name), AnimatorParameterType::Trigger, true};
}

AnimatorCondition AnimatorCondition::Flag(std::string name, bool value) {
  return AnimatorCondition{std::move(name), AnimatorParameterType::Bool, value};
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) {
    return -1;
  }
  if (defaultState.empty()) {
    return 0;
  }
  // A default name that matches no state falls back to the first state, so a controller with
  // states yields a valid index; Problems reports the bad name.
  const int found = FindState(defaultState);
  return found >= 0 ? found : 0;
}

std::vector<AnimatorParameter> AnimatorController::AllParameters() const {
  std::vector<AnimatorParameter> all = parameters;
  for (const AnimatorTransition& t : transitions) {
    for (const AnimatorCondition& c : t.conditions) {
      bool known = false;
      // Searches `all` as it grows, so an undeclared name used by two transitions is added once,
      // with the type of its first use.
      for (const AnimatorParameter& p : all) {
        known = known || p.name == c.parameter;
      }
      if (!known) {
        all.push_back(AnimatorParameter{c.parameter, c.type, false});
      }
    }
  }
  return all;
}

namespace {

bool OutsideUnit(float t) {
  // Written as a negation so that NaN, which fails both comparisons, counts as outside.
  return !(t >= 0.0f && t <= 1.0f);
}

}  // namespace

std::vector<std::string> AnimatorController::Problems() const {
  std::vector<std::string> problems;
  // Declared parameters and those only the conditions name, each with the kind of its first use.
  const std::vector<AnimatorParameter> all = AllParameters();
  if (!defaultState.empty() && FindState(defaultState) < 0) {
    problems.push_back("the default state \"" + defaultState + "\" does not exist");
  }
  for (const AnimatorTransition& t : transitions) {
    const std::string label = "transition \"" + t.from + "\" -> \"" + t.to + "\"";
    if (t.from != kAnyState && FindState(t.from) < 0) {
      problems.push_back(label + " starts from an unknown state");
    }
    if (FindState(t.to) < 0) {
      problems.push_back(label + " leads to an unknown state");
    }
    if (t.conditions.empty() && !t.atEndOfClip) {
      problems.push_back(label + " has no condition and would fire at every step");
    }
    for (const AnimatorCondition& c : t.conditions) {
      for (const AnimatorParameter& p : all) {
        // For a declared name the declaration decides the kind; for an undeclared one the first
        // condition does, so only later uses of the other kind are reported.
        if (p.name == c.parameter && p.type != c.type) {
          problems.push_back(label + " uses \"" + c.parameter + "\" as another kind of parameter");
        }
      }
    }
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    // FindState gives the first index of a name, so a repeat shows up as a different index: with
    // Idle, Run, Idle, index 2 finds 0 and is reported.
    if (FindState(states[i].name) != static_cast<int>(i)) {
      problems.push_back("the state \"" + states[i].name + "\" is defined twice");
    }
  }
  for (const AnimatorState& s : states) {
    for (const AnimationCurve& curve : s.clip.curves) {
      for (std::size_t i = 0; i < curve.keys.size(); ++i) {
        // Equal neighbouring times pass. The `i > 0` test keeps the first key from reading before
        // the array.
        if (OutsideUnit(curve.keys[i].time) || (i > 0 && curve.keys[i].time < curve.keys[i - 1].time)) {
          problems.push_back("state \"" + s.name + "\" has a key outside [0, 1] or out of order");
          // One line per curve is enough, whereas the event loop below reports each bad event.
          break;
        }
      }
    }
    for (std::size_t i = 0; i < s.events.size(); ++i) {
      const AnimationEvent& e = s.events[i];
      if (OutsideUnit(e.normalizedTime)) {
        problems.push_back("state \"" + s.name + "\" has the event \"" + e.name + "\" outside [0, 1]");
      } else if (i > 0 && e.normalizedTime < s.events[i - 1].normalizedTime) {
        // Events in one step fire in list order, which must be time order.
        problems.push_back("state \"" + s.name + "\" lists the event \"" + e.name + "\" out of time order");
      }
    }
  }
  return problems;
}

}  // namespace engine
