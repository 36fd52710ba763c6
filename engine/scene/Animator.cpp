// Animation state machine playback: parameters, transitions, clip time, poses and events.
#include "engine/scene/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// A pass that comes this close to its end has ended: float steps that should add up to a whole clip
// (fifteen steps of 1/60 s for a quarter-second clip) must not leave it one frame short of its last key.
constexpr double kEndTolerance = 1e-5;
// A huge step over a very short looping clip fires each event at most this many passes over.
constexpr long kMaxPassesPerStep = 64;

// A state marked as a loop but without a positive length is played as a once-only one, which keeps
// the looping branch of Advance from dividing by zero.
bool Looping(const AnimatorState& state) {
  return state.loop && state.length > 0.0f;
}

// Walks one name per slash: "Body/Arm" finds "Body" under the root, then "Arm" under that. A name
// without a match ends the walk with null, and an empty path gives the root itself.
Transform* FindByPath(Transform& root, std::string_view path) {
  Transform* current = &root;
  while (current != nullptr && !path.empty()) {
    const std::size_t slash = path.find('/');
    current = current->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current;
}

const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

// Drops what is tied to the previous controller first, since parameters, bindings and curve
// indices refer to one compiled controller. Event handlers and the record of warnings already
// given stay.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  entered_ = false;
  bound_ = false;
  state_ = controller_ ? controller_->DefaultStateIndex() : -1;
  normalizedTime_ = 0.0;
  completedLoops_ = 0;
  parameters_.clear();
  bindings_.clear();
  compiled_.reset();
  transitionsSettled_ = false;
  if (!controller_) {
    return;
  }
  compiled_ = CompiledAnimatorController::For(controller_);
  // Copied in the compiled order, because conditions address parameters_ by index; bindings_ below
  // follows the compiled targets for the same reason.
  for (const AnimatorParameter& p : compiled_->parameters) {
    parameters_.push_back(Parameter{p.name, p.type, false, p.defaultValue, 0});
  }
  ResetParameters();
  for (const std::string& target : compiled_->targets) {
    bindings_.push_back(
        Binding{target, ObjectHandle(), target.empty(), Vector3(0.0f), Quaternion(1.0f, 0.0f, 0.0f, 0.0f)});
  }
  problemsPending_ = true;
  // Before Awake the controller is only stored; Awake then logs its problems and enters the
  // default state.
  if (awoken()) {
    LogProblems();
    EnterState(state_, 0.0f);
  }
}

void Animator::LogProblems() {
  problemsPending_ = false;
  if (!controller_) {
    return;
  }
  for (const std::string& problem : compiled_->problems) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": " + problem);
  }
}

// Flags return to their declared default and triggers are cleared. setCount is left alone, so
// TriggerSetCount keeps counting across a disable and enable.
void Animator::ResetParameters() {
  transitionsSettled_ = false;
  for (Parameter& p : parameters_) {
    p.value = p.type == AnimatorParameterType::Bool && p.defaultValue;
  }
}

Animator::Parameter* Animator::FindParameter(std::string_view name) {
  for (Parameter& p : parameters_) {
    if (p.name == name) {
      return &p;
    }
  }
  return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
  for (const Parameter& p : parameters_) {
    if (p.name == name) {
      return &p;
    }
  }
  return nullptr;
}

// Returns the slot to write, adding one for an unknown name. New slots go to the end, so the
// indices held by compiled conditions stay valid. The reference lasts only until parameters_ next
// grows, so callers use it at once.
Animator::Parameter& Animator::ParameterForWrite(std::string_view name, AnimatorParameterType type) {
  transitionsSettled_ = false;  // the caller changes the parameter
  if (Parameter* p = FindParameter(name)) {
    // A mismatch is only logged: the write still goes to the existing parameter, which keeps its
    // type.
    if (p->type != type && FirstWarning('k', name)) {
      Log::Warning("Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) + "\" is not a " +
                   (type == AnimatorParameterType::Trigger ? "trigger" : "flag"));
    }
    return *p;
  }
  // Without a controller every name is accepted, so game code can run (and be tested) on a bare animator.
  if (controller_ && FirstWarning('p', name)) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": parameter \"" + std::string(name) + "\" does not exist");
  }
  parameters_.push_back(Parameter{std::string(name), type, false, false, 0});
  return parameters_.back();
}

// The kind keeps equal names of different sorts apart, so a missing state "Open" does not silence
// the warning about a missing parameter "Open".
bool Animator::FirstWarning(char kind, std::string_view name) {
  for (const auto& [k, n] : warned_) {
    if (k == kind && n == name) {
      return false;
    }
  }
  warned_.emplace_back(kind, std::string(name));
  return true;
}

void Animator::SetTrigger(std::string_view name) {
  Parameter& p = ParameterForWrite(name, AnimatorParameterType::Trigger);
  p.value = true;
  ++p.setCount;
}

void Animator::ResetTrigger(std::string_view name) {
  ParameterForWrite(name, AnimatorParameterType::Trigger).value = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p != nullptr && p->type == AnimatorParameterType::Trigger && p->value;
}

int Animator::TriggerSetCount(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p != nullptr ? p->setCount : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  ParameterForWrite(name, AnimatorParameterType::Bool).value = value;
}

// Reads a trigger as well as a flag, as the type is not compared; an unknown name reads as false.
bool Animator::GetBool(std::string_view name) const {
  const Parameter* p = FindParameter(name);
  return p != nullptr && p->value;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const int index = controller_ ? controller_->FindState(stateName) : -1;
  if (index < 0) {
    if (FirstWarning('s', stateName)) {
      Log::Warning("Animator on \"" + gameObject().name() + "\": no state \"" + std::string(stateName) + "\"");
    }
    return;
  }
  // This also works before Awake: entered_ is then set, so Awake does not enter the default state
  // over it.
  EnterState(index, normalizedTime);
}

const std::string& Animator::currentStateName() const {
  if (!controller_ || state_ < 0) {
    return EmptyName();
  }
  return controller_->states[static_cast<std::size_t>(state_)].name;
}

bool Animator::IsInState(std::string_view stateName) const {
  return controller_ && currentStateName() == stateName;
}

bool Animator::IsClipFinished() const {
  if (!controller_ || state_ < 0) {
    return false;
  }
  return !Looping(controller_->states[static_cast<std::size_t>(state_)]) && normalizedTime_ >= 1.0;
}

// An empty function stores null under the name, which Dispatch treats as no handler, so this is
// also how a handler is taken away.
void Animator::SetEventHandler(std::string_view eventName, std::function<void()> handler) {
  auto shared = handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
  for (auto& [name, existing] : eventHandlers_) {
    if (name == eventName) {
      existing = std::move(shared);
      return;
    }
  }
  eventHandlers_.emplace_back(std::string(eventName), std::move(shared));
}

void Animator::SetEventCallback(std::function<void(std::string_view eventName)> callback) {
  eventCallback_ =
      callback ? std::make_shared<const std::function<void(std::string_view)>>(std::move(callback)) : nullptr;
}

void Animator::Awake() {
  if (problemsPending_) {
    LogProblems();
  }
  if (controller_ && !entered_) {
    EnterState(state_, 0.0f);
  }
}

void Animator::OnEnable() {
  // Only OnDisable sets the flag, so the first activation leaves state and parameters as they are.
  if (!resetOnEnable_) {
    return;
  }
  resetOnEnable_ = false;
  ResetParameters();
  if (controller_) {
    EnterState(controller_->DefaultStateIndex(), 0.0f);
  }
}

void Animator::OnDisable() {
  if (!keepStateOnDisable) {
    resetOnEnable_ = true;
  }
}

void Animator::Update() {
  Step(Time::deltaTime() * std::max(speed, 0.0f));
}

void Animator::Step(float seconds) {
  if (!controller_ || state_ < 0) {
    return;
  }
  // A handler may replace the controller; the one being played stays alive until the step ends.
  const std::shared_ptr<const AnimatorController> playing = controller_;
  if (!entered_) {
    EnterState(state_, 0.0f);
  }
  // Transitions come before time moves, so an exit at the end of a clip sees passEnded_ as the
  // previous step left it.
  TryTransition();
  Advance(std::max(seconds, 0.0f));
}

// A transition without conditions passes. A trigger must be set, whatever c.value says; a flag
// must equal c.value, so a condition can also wait for false.
bool Animator::ConditionsHold(const Transition& t) const {
  for (std::size_t i = 0; i < t.conditionCount; ++i) {
    const Condition& c = compiled_->conditions[t.firstCondition + i];
    const bool value = parameters_[static_cast<std::size_t>(c.parameter)].value;
    if (c.type == AnimatorParameterType::Trigger ? !value : value != c.value) {
      return false;
    }
  }
  return true;
}

bool Animator::TryTransition() {
  // Nothing a transition looks at (parameters, state, end of pass) changed since none could be taken.
  if (transitionsSettled_) {
    return false;
  }
  const std::vector<Condition>& conditions = compiled_->conditions;
  // Pass 0 looks at transitions from any state, marked by from = -1, and pass 1 at those of the
  // current state, so an any-state transition wins even when it is listed later.
  for (int pass = 0; pass < 2; ++pass) {
    const bool anyState = pass == 0;
    for (const Transition& t : compiled_->transitions) {
      if (anyState ? t.from != -1 : t.from != state_) {
        continue;
      }
      // Without this, a flag that stays true would restart its target state on every step.
      if (anyState && t.to == state_ && !t.canTransitionToSelf) {
        continue;
      }
      if ((t.atEndOfClip && !passEnded_) || !ConditionsHold(t)) {
        continue;
      }
      // Triggers are cleared only once the transition is sure to be taken; one that fails on
      // another condition leaves them set for later.
      for (std::size_t i = 0; i < t.conditionCount; ++i) {
        const Condition& c = conditions[t.firstCondition + i];
        if (c.type == AnimatorParameterType::Trigger) {
          parameters_[static_cast<std::size_t>(c.parameter)].value = false;
        }
      }
      EnterState(t.to, 0.0f);
      return true;
    }
  }
  transitionsSettled_ = true;
  return false;
}

void Animator::EnterState(int stateIndex, float normalizedTime) {
  if (!controller_ || stateIndex < 0) {
    return;
  }
  // Has to come before ApplyPose below: the rest pose must be read before the first animated pose
  // is written over it.
  if (!bound_) {
    Bind();
  }
  const AnimatorState& state = controller_->states[static_cast<std::size_t>(stateIndex)];
  state_ = stateIndex;
  entered_ = true;
  ++entrySerial_;
  completedLoops_ = 0;
  // A state without length has nothing to play and starts at its end. A looping state entered at 1
  // begins at 0 instead, because its time stays below 1.
  normalizedTime_ = state.length > 0.0f ? std::clamp(static_cast<double>(normalizedTime), 0.0, 1.0) : 1.0;
  if (Looping(state) && normalizedTime_ >= 1.0) {
    normalizedTime_ = 0.0;
  }
  passStartPending_ = true;
  passEnded_ = !Looping(state) && normalizedTime_ >= 1.0;
  transitionsSettled_ = false;
  ApplyPose();
}

void Animator::SetPassEnded(bool ended) {
  if (passEnded_ != ended) {
    passEnded_ = ended;
    transitionsSettled_ = false;  // "at end of clip" exits may now be taken, or no longer
  }
}

void Animator::Advance(float seconds) {
  const AnimatorState& state = controller_->states[static_cast<std::size_t>(state_)];
  const double from = normalizedTime_;
  const bool includeFrom = passStartPending_;
  passStartPending_ = false;
  if (!Looping(state)) {
    if (state.length > 0.0f) {
      const double to = std::min(1.0, from + static_cast<double>(seconds) / state.length);
      normalizedTime_ = to >= 1.0 - kEndTolerance ? 1.0 : to;
    }
    SetPassEnded(normalizedTime_ >= 1.0);
    ApplyPose();
    // Once the clip has ended, later steps ask for the window from 1 to 1 without its start, so
    // events at time 1 do not fire again.
    FireEvents(from, normalizedTime_, includeFrom);
    return;
  }
  SetPassEnded(false);
  const double total = from + static_cast<double>(seconds) / state.length;
  if (total < 1.0) {
    normalizedTime_ = total;
    ApplyPose();
    FireEvents(from, normalizedTime_, includeFrom);
    return;
  }
  // With a length of 0.5 s, from = 0.9 and a step of 1.2 s, total is 3.3: three passes end and the
  // new time is 0.3. Events fire for 0.9 to 1, twice for a full pass, then for 0 to 0.3.
  const double whole = std::floor(total);
  // The cap keeps the cast in range; as completedLoops_ is capped too, their sum of at most 2e9
  // fits even a 32-bit long.
  const long passes = static_cast<long>(std::min(whole, 1e9));
  const double rest = total - whole;
  normalizedTime_ = rest;
  completedLoops_ = static_cast<int>(std::min<long>(static_cast<long>(completedLoops_) + passes, 1000000000L));
  SetPassEnded(true);
  // Time, loop count and pose are written before the first event fires: a handler may enter
  // another state, and later writes would overwrite it.
  ApplyPose();
  if (!FireEvents(from, 1.0, includeFrom)) {
    return;
  }
  for (long i = 1; i < std::min(passes, kMaxPassesPerStep); ++i) {
    if (!FireEvents(0.0, 1.0, true)) {
      return;
    }
  }
  FireEvents(0.0, rest, true);
}

// The window includes its end, but its start only with includeFrom, so adjoining steps share no
// event: 0.2 to 0.4 fires one at 0.4, and 0.4 to 0.6 skips it. Events fire in list order, not
// sorted by time.
bool Animator::FireEvents(double from, double to, bool includeFrom) {
  const unsigned serial = entrySerial_;
  // Stays valid when a handler replaces the controller, because Step holds on to the one being
  // played.
  const std::vector<AnimationEvent>& events = controller_->states[static_cast<std::size_t>(state_)].events;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const double t = events[i].normalizedTime;
    if (t > to || t < from || (t == from && !includeFrom)) {
      continue;
    }
    Dispatch(events[i].name);
    if (entrySerial_ != serial || !controller_ || !enabled() || !gameObject().activeInHierarchy()) {
      return false;
    }
  }
  return true;
}

void Animator::Dispatch(const std::string& eventName) {
  bool received = false;
  for (const auto& [name, handler] : eventHandlers_) {
    if (name == eventName && handler) {
      const std::shared_ptr<const std::function<void()>> call = handler;
      received = true;
      (*call)();
      // The loop must end right after the call: the handler may have registered another one, and
      // growth of eventHandlers_ invalidates the iterator.
      break;
    }
  }
  if (eventCallback_) {
    const std::shared_ptr<const std::function<void(std::string_view)>> call = eventCallback_;
    received = true;
    (*call)(eventName);
  }
  if (!received && FirstWarning('e', eventName)) {
    Log::Warning("Animator on \"" + gameObject().name() + "\": the event \"" + eventName + "\" has no receiver");
  }
}

void Animator::Rebind() {
  bound_ = false;
  if (controller_) {
    Bind();
  }
}

void Animator::Bind() {
  bound_ = true;
  for (Binding& b : bindings_) {
    // The pose is read as it is now, so a call in mid-animation makes the animated pose the new
    // rest pose. A target that is not found gets an empty handle, which ApplyPose skips.
    Transform* target = b.self ? &transform() : FindByPath(transform(), b.path);
    if (target == nullptr) {
      b.object = ObjectHandle();
      if (FirstWarning('c', b.path)) {
        Log::Warning("Animator on \"" + gameObject().name() + "\": no child \"" + b.path + "\" to animate");
      }
      continue;
    }
    b.object = target->gameObject().handle();
    b.restPosition = target->localPosition();
    b.restRotation = target->localRotation();
  }
}

void Animator::ApplyPose() {
  const std::size_t stateIndex = static_cast<std::size_t>(state_);
  const AnimatorState& state = controller_->states[stateIndex];
  // curveTargets is one flat list for all states, and this state's part begins at first: curve i
  // of the clip uses entry first + i.
  const std::size_t first = compiled_->firstCurveOfState[stateIndex];
  const auto time = static_cast<float>(normalizedTime_);
  for (std::size_t i = 0; i < state.clip.curves.size(); ++i) {
    const AnimationCurve& curve = state.clip.curves[i];
    Binding& binding = bindings_[static_cast<std::size_t>(compiled_->curveTargets[first + i])];
    GameObject* object = binding.self ? &gameObject() : binding.object.Get();
    // A curve without keys must not write: Sample would return zero, which on the scale channel
    // would shrink the target to nothing.
    if (object == nullptr || curve.keys.empty()) {
      continue;
    }
    Transform& t = object->transform();
    switch (curve.channel) {
      case AnimationChannel::Position:
        t.SetLocalPosition(binding.restPosition + curve.Sample(time));
        break;
      case AnimationChannel::Rotation:
        t.SetLocalRotation(binding.restRotation * Quaternions::Euler(curve.Sample(time)));
        break;
      case AnimationChannel::Scale:
        t.SetLocalScale(curve.Sample(time));
        break;
      case AnimationChannel::Visibility:
        SetVisible(*object, binding.self, curve.SampleVisible(time));
        break;
    }
  }
}

void Animator::SetVisible(GameObject& object, bool self, bool visible) {
  if (!self) {
    // Visibility is sampled on every step, so the comparison limits SetActive to real changes.
    if (object.activeSelf() != visible) {
      object.SetActive(visible);
    }
    return;
  }
  // Components are only ever added, so the list of drawn ones is redone only when the count changed.
  if (object.components().size() != componentsSeen_) {
    componentsSeen_ = object.components().size();
    drawnComponents_.clear();
    for (const auto& component : object.components()) {
      Component* c = component.get();
      if (dynamic_cast<MeshRenderer*>(c) != nullptr || dynamic_cast<SpriteRenderer*>(c) != nullptr ||
          dynamic_cast<Light*>(c) != nullptr) {
        drawnComponents_.push_back(c);
      }
    }
  }
  for (Component* c : drawnComponents_) {
    if (c->enabled() != visible) {
      c->SetEnabled(visible);
    }
  }
}

}  // namespace engine
