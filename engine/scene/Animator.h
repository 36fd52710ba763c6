// Plays a shared animation state machine on one object: triggers and flags drive transitions between
// states, each state's procedural clip poses the object and named descendants, and its events call named
// operations.
//
// Contracts:
// - Every per-frame step advances the current state by Time::deltaTime() * speed seconds. The step first
//   takes at most one transition (any-state transitions first, then the current state's, in list order;
//   the triggers it uses are consumed), then advances time, poses the targets and fires events.
// - A trigger stays set until a transition consumes it or ResetTrigger clears it. A parameter the controller
//   does not declare or use is still stored, and logged once; without a controller every name is accepted.
// - A clip that plays once stops exactly on its last keys; its "at end of clip" exits are taken on the
//   following step. A looping clip wraps and counts its passes.
// - Each event fires once per pass in which its time is reached, however large the step that jumps over
//   it; events at time 0 fire on the first step of a pass. An event's handler may change the state or
//   switch the object off: the rest of that step is then dropped.
// - Poses are relative to a rest pose: the targets' local poses when the animator first enters a state
//   (re-captured by Rebind). See AnimationChannel for what each channel writes. A state writes only the
//   channels its clip has; the others keep their last values. Transitions are instant (no cross-fade).
// - Visibility on a descendant switches that object on and off; on the animator's own object it enables
//   and disables the object's mesh renderers, sprite renderers and lights, so the animator keeps running.
// - Switching the object off and on again restarts the default state with default parameters, unless
//   keepStateOnDisable is set. Parameters set before the first activation are kept.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectHandle.h"
#include "engine/scene/AnimatorController.h"
#include "engine/scene/CompiledAnimatorController.h"

namespace engine {

class Animator final : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  // Resets parameters to their defaults and enters the default state. Authoring problems are logged once.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  float speed = 1.0f;  // playback speed; negative values count as 0
  bool keepStateOnDisable = false;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // How many times SetTrigger was called with this name since the controller was set: a trace for
  // diagnostics and tests, since a consumed trigger leaves no other mark.
  int TriggerSetCount(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Enters the state at once (re-entering it when already there) and poses it at `normalizedTime`.
  void Play(std::string_view stateName, float normalizedTime = 0.0f);

  // Empty with no controller.
  const std::string& currentStateName() const;
  bool IsInState(std::string_view stateName) const;
  // Within the current pass, in [0, 1]; a clip that plays once stays at 1 when it has ended.
  float normalizedTime() const { return static_cast<float>(normalizedTime_); }
  int completedLoops() const { return completedLoops_; }
  // A once-only clip has reached its end (a looping one never does).
  bool IsClipFinished() const;

  // The operation called by the event `eventName`; replaces an earlier one of the same name.
  void SetEventHandler(std::string_view eventName, std::function<void()> handler);
  // Called for every event, after its registered handler if any. An event with neither is logged once.
  void SetEventCallback(std::function<void(std::string_view eventName)> callback);

  // Advances by `seconds` of clip time (speed already applied): what the per-frame step does.
  void Step(float seconds);
  // Captures the targets' current local poses as the rest pose and finds named descendants again.
  void Rebind();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Parameter {
    std::string name;
    AnimatorParameterType type;
    bool value;
    bool defaultValue;
    int setCount;
  };
  using Condition = CompiledAnimatorController::Condition;
  using Transition = CompiledAnimatorController::Transition;
  struct Binding {
    std::string path;
    ObjectHandle object;
    bool self;
    Vector3 restPosition;
    Quaternion restRotation;
  };

  Parameter* FindParameter(std::string_view name);
  const Parameter* FindParameter(std::string_view name) const;
  Parameter& ParameterForWrite(std::string_view name, AnimatorParameterType type);
  void ResetParameters();
  bool TryTransition();
  bool ConditionsHold(const Transition& t) const;
  void EnterState(int stateIndex, float normalizedTime);
  void SetPassEnded(bool ended);
  void Advance(float seconds);
  // Fires the events whose times fall in the window; false when a handler changed the state or the object.
  bool FireEvents(double from, double to, bool includeFrom);
  void Dispatch(const std::string& eventName);
  void Bind();
  void ApplyPose();
  void SetVisible(GameObject& object, bool self, bool visible);
  void LogProblems();
  // True the first time a warning of this kind is asked for this name: misuse is logged once, not per frame.
  bool FirstWarning(char kind, std::string_view name);

  std::shared_ptr<const AnimatorController> controller_;
  std::shared_ptr<const CompiledAnimatorController> compiled_;
  std::vector<Parameter> parameters_;
  std::vector<Binding> bindings_;  // one per target of compiled_
  // The mesh renderers, sprite renderers and lights of the animator's own object, found when it had
  // componentsSeen_ components.
  std::vector<Component*> drawnComponents_;
  std::size_t componentsSeen_ = 0;
  // Shared, so a handler that replaces itself while it runs stays alive until it returns.
  std::vector<std::pair<std::string, std::shared_ptr<const std::function<void()>>>> eventHandlers_;
  std::shared_ptr<const std::function<void(std::string_view)>> eventCallback_;
  std::vector<std::pair<char, std::string>> warned_;

  int state_ = -1;
  bool entered_ = false;
  bool bound_ = false;
  bool passStartPending_ = false;  // the next advance includes time 0 / the entry time in its window
  bool passEnded_ = false;         // the current pass reached its end (looping: during the last advance)
  bool resetOnEnable_ = false;
  bool problemsPending_ = false;
  // No transition could be taken at the last try and nothing it depends on has changed since.
  bool transitionsSettled_ = false;
  double normalizedTime_ = 0.0;  // double, so many small frame steps add up to a whole pass
  int completedLoops_ = 0;
  unsigned entrySerial_ = 0;  // changes at every state entry, so event handlers that change state are seen
};

}  // namespace engine
