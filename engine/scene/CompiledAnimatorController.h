// The form of an animation state machine that animators play: parameter, condition and transition tables
// with indexes instead of names, the curve targets, and the authoring problems, worked out once per
// controller and shared by every animator that plays it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/AnimatorController.h"

namespace engine {

struct CompiledAnimatorController {
  struct Condition {
    int parameter;  // index in parameters
    AnimatorParameterType type;
    bool value;
  };
  struct Transition {
    int from;  // -1: any state
    int to;
    std::size_t firstCondition;
    std::size_t conditionCount;
    bool atEndOfClip;
    bool canTransitionToSelf;
  };

  std::vector<AnimatorParameter> parameters;  // AllParameters() of the controller
  std::vector<Condition> conditions;
  std::vector<Transition> transitions;  // the broken ones (see problems) left out
  std::vector<std::string> targets;     // distinct curve targets in first-use order ("" is the object itself)
  std::vector<int> curveTargets;        // per curve of every state, in order: index in targets
  std::vector<std::size_t> firstCurveOfState;
  std::vector<std::string> problems;  // AnimatorController::Problems()

  explicit CompiledAnimatorController(const AnimatorController& controller);

  // The compiled form of this controller, made on first use and kept while the controller lives. A
  // controller must not be changed once an animator plays it. Safe to call from several threads.
  static std::shared_ptr<const CompiledAnimatorController> For(
      const std::shared_ptr<const AnimatorController>& controller);
};

}  // namespace engine
