// Compiling animation state machine data into index tables, once per controller.
#include "engine/scene/CompiledAnimatorController.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace engine {

// Flattens a controller's named data into index tables and shares the result between callers. The
// parameters and problems are filled first, because the conditions then resolve their names
// against the parameters. Transitions follow, then the curve targets; states keep the controller's
// own indexes. For holds the compiled forms in one mutex-guarded list, matched by ownership of the
// source pointer, so callers sharing a controller share its tables.
CompiledAnimatorController::CompiledAnimatorController(const AnimatorController& controller)
    : parameters(controller.AllParameters()), problems(controller.Problems()) {
  auto parameterIndex = [&](const std::string& name) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
      if (parameters[i].name == name) {
        return static_cast<int>(i);
      }
    }
    return -1;  // not reached: every condition's parameter is among AllParameters()
  };
  for (const AnimatorTransition& t : controller.transitions) {
    const bool fromAny = t.from == AnimatorController::kAnyState;
    // -1 means any state here but is also FindState's answer for an unknown name, so the check
    // below needs `fromAny` to tell them apart.
    const int from = fromAny ? -1 : controller.FindState(t.from);
    const int to = controller.FindState(t.to);
    // Broken transitions are reported among the problems and never taken.
    if ((!fromAny && from < 0) || to < 0 || (t.conditions.empty() && !t.atEndOfClip)) {
      continue;
    }
    // Each transition owns a contiguous run of conditions: two kept transitions with 2 and 1
    // conditions start at 0 and 2. Skipped transitions add none.
    const std::size_t first = conditions.size();
    for (const AnimatorCondition& c : t.conditions) {
      conditions.push_back(Condition{parameterIndex(c.parameter), c.type, c.value});
    }
    transitions.push_back(Transition{from, to, first, t.conditions.size(), t.atEndOfClip, t.canTransitionToSelf});
  }
  for (const AnimatorState& state : controller.states) {
    // Taken before the state's curves are added: states with 2, 0 and 3 curves get 0, 2 and 2.
    firstCurveOfState.push_back(curveTargets.size());
    for (const AnimationCurve& curve : state.clip.curves) {
      auto it = std::find(targets.begin(), targets.end(), curve.target);
      if (it == targets.end()) {
        targets.push_back(curve.target);
        // push_back may move the storage and invalidate `it`, so it is set again.
        it = targets.end() - 1;
      }
      curveTargets.push_back(static_cast<int>(it - targets.begin()));
    }
  }
}

std::shared_ptr<const CompiledAnimatorController> CompiledAnimatorController::For(
    const std::shared_ptr<const AnimatorController>& controller) {
  struct Entry {
    std::weak_ptr<const AnimatorController> source;
    std::shared_ptr<const CompiledAnimatorController> compiled;
  };
  // A game has a handful of controllers: a short list, with the entries of freed controllers dropped.
  static std::mutex mutex;
  static std::vector<Entry> cache;
  const std::lock_guard<std::mutex> lock(mutex);
  std::erase_if(cache, [](const Entry& e) { return e.source.expired(); });
  for (const Entry& e : cache) {
    // Neither pointer ordering before the other means they share one owner. This needs no lock on
    // the weak pointer and cannot confuse a new controller with a freed one at the same address.
    if (!e.source.owner_before(controller) && !controller.owner_before(e.source)) {
      return e.compiled;
    }
  }
  // Built while the mutex is held, so simultaneous first requests compile once. `controller` must
  // not be null.
  auto compiled = std::make_shared<const CompiledAnimatorController>(*controller);
  cache.push_back(Entry{controller, compiled});
  return compiled;
}

}  // namespace engine
