// Procedural clips and transitions of the characters' state machines.
#include "game/content/CharacterAnimations.h"

#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {
using engine::AnimationCurve;
using engine::AnimationKey;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorParameter;
using engine::AnimatorParameterType;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Vector3;

// Builds the animator controllers of characters and their markers out of code. Small helpers make
// curves, states and transitions, the Make functions assemble them, and the public getters each
// keep one constant controller that they hand out again and again. Key times run from 0 to 1
// whatever the clip's length in seconds. States and transitions find each other by name alone, so
// a state's name has to be spelled the same wherever it occurs.
AnimatorState State(std::string name, float length, bool loop, std::vector<AnimationCurve> curves) {
  AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.loop = loop;
  state.clip.curves = std::move(curves);
  return state;
}

// The empty target is what CompleteChannels looks for when it decides whether a state already
// poses this channel. A curve aimed at a named part would not count.
AnimationCurve Rotation(std::vector<AnimationKey> keys) {
  return AnimationCurve::Rotation("", std::move(keys));
}

// Zero is the rest position, the same value CompleteChannels fills in for states that do not move
// the model.
AnimationCurve Offset(std::vector<AnimationKey> keys) {
  return AnimationCurve::Position("", std::move(keys));
}

AnimatorTransition OnTrigger(std::string from, std::string to, std::string trigger) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions.push_back(AnimatorCondition::Trigger(std::move(trigger)));
  return t;
}

AnimatorTransition OnFlags(std::string from, std::string to, std::vector<AnimatorCondition> flags) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(flags);
  return t;
}

// Carries no condition: the end of the clip alone moves the state on. It is used here only for
// states built with loop off.
AnimatorTransition AtEnd(std::string from, std::string to) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.atEndOfClip = true;
  return t;
}

// A pose held over the whole clip and blended in from the rest pose over its first part.
std::vector<AnimationKey> Toward(const Vector3& pose, float reachedAt = 1.0f) {
  // With reachedAt below 1 the last key comes before the clip's end and the pose stays from there
  // on. DieForward passes 0.6 for a clip of 1 second: the body is down after 0.6 s and lies still
  // for the other 0.4 s.
  return {{0.0f, Vector3(0.0f)}, {reachedAt, pose}};
}

// Starts and ends at rest, so a looping state repeats without a jump and a one-off action hands
// over to "idle" from the rest pose. The peak at 0.4 makes the way back slower than the way out:
// SwordAttack lasts 0.5 s, so it peaks at 0.2 s and takes 0.3 s to return.
std::vector<AnimationKey> Swing(const Vector3& peak) {
  return {{0.0f, Vector3(0.0f)}, {0.4f, peak}, {1.0f, Vector3(0.0f)}};
}

// Each clip lists just the channels it moves, and CompleteChannels has to run afterwards to fill
// in the others. A state added here can be reached by trigger only if its name also goes into the
// lists that AddCharacterTransitions reads.
void AddCharacterStates(AnimatorController& c) {
  c.states.push_back(State("idle", 1.2f, true, {Offset(Swing({0.0f, 0.03f, 0.0f}))}));
  // A single key at 0 gives a fixed pose for the whole loop: slightly squashed and tilted by 12
  // degrees.
  c.states.push_back(State("inactive", 2.0f, true,
                           {AnimationCurve::Scale("", {{0.0f, Vector3(1.0f, 0.9f, 1.0f)}}),
                            Rotation({{0.0f, Vector3(12.0f, 0.0f, 0.0f)}})}));
  // Sweeps from 25 degrees on one side to 25 on the other between 0.25 and 0.75, which is 50
  // degrees in 1 s of the 2-second clip. Beginning and ending at 0 keeps the loop smooth.
  c.states.push_back(State("looking", 2.0f, true,
                           {Rotation({{0.0f, Vector3(0.0f)},
                                      {0.25f, Vector3(0.0f, 25.0f, 0.0f)},
                                      {0.75f, Vector3(0.0f, -25.0f, 0.0f)},
                                      {1.0f, Vector3(0.0f)}})}));
  c.states.push_back(State("Run", 0.4f, true, {Offset(Swing({0.0f, 0.08f, 0.0f}))}));
  c.states.push_back(State("SwordAttack", 0.5f, false,
                           {Rotation(Swing({30.0f, 0.0f, 0.0f})), Offset(Swing({0.0f, 0.0f, 0.15f}))}));
  c.states.push_back(State("Attack", 0.4f, false,
                           {Rotation(Swing({0.0f, -35.0f, 0.0f})), Offset(Swing({0.0f, 0.0f, 0.2f}))}));
  // The swelling peaks at 0.4, the same moment as the lift from Swing, so both are at their height
  // after 0.24 s.
  c.states.push_back(State("Spell", 0.6f, false,
                           {AnimationCurve::UniformScale("", {{0.0f, 1.0f}, {0.4f, 1.15f}, {1.0f, 1.0f}}),
                            Offset(Swing({0.0f, 0.12f, 0.0f}))}));
  // Draws back 30 degrees in the first 0.15 s, then whips through 50 degrees to the other side in
  // the next 0.15 s, and settles during the remaining 0.2 s.
  c.states.push_back(State("Throw", 0.5f, false,
                           {Rotation({{0.0f, Vector3(0.0f)},
                                      {0.3f, Vector3(0.0f, -30.0f, 0.0f)},
                                      {0.6f, Vector3(0.0f, 20.0f, 0.0f)},
                                      {1.0f, Vector3(0.0f)}})}));
  c.states.push_back(State("Switch", 0.5f, false, {Rotation(Swing({20.0f, 0.0f, 0.0f}))}));
  // 0 and 360 degrees are the same facing, so the loop starts again without a visible jump. Each
  // hop comes with one full turn in 0.6 s.
  c.states.push_back(State("Victory", 0.6f, true,
                           {Offset(Swing({0.0f, 0.25f, 0.0f})),
                            Rotation({{0.0f, Vector3(0.0f)}, {0.5f, Vector3(0.0f, 180.0f, 0.0f)},
                                      {1.0f, Vector3(0.0f, 360.0f, 0.0f)}})}));
  // Turns last as long as the enemy's turn; the code snaps the facing and enters "idle" when they end.
  c.states.push_back(State("TurnRight", CharacterAnimations::kTurnLength, false,
                           {Rotation(Toward({0.0f, 90.0f, 0.0f}))}));
  c.states.push_back(State("TurnLeft", CharacterAnimations::kTurnLength, false,
                           {Rotation(Toward({0.0f, -90.0f, 0.0f}))}));
  // Twice the angle of the other turns in the same time, so a half turn spins twice as fast but
  // never makes the enemy's turn longer.
  c.states.push_back(State("uTurn", CharacterAnimations::kTurnLength, false,
                           {Rotation(Toward({0.0f, 180.0f, 0.0f}))}));
  // Deaths: the body tips over the way the blow pushed it and lies there.
  c.states.push_back(State("DieForward", 1.0f, false,
                           {Rotation(Toward({90.0f, 0.0f, 0.0f}, 0.6f)), Offset(Toward({0.0f, 0.1f, 0.3f}, 0.6f))}));
  c.states.push_back(State("DieBackward", 1.0f, false,
                           {Rotation(Toward({-90.0f, 0.0f, 0.0f}, 0.5f)), Offset(Toward({0.0f, 0.1f, -0.3f}, 0.5f))}));
  // The slide goes the way the body tips, so the signs of the angle and the offset belong
  // together: DieRight flips both. The two curves share one reachedAt, otherwise the body would go
  // on sliding after it is down, or stop before.
  c.states.push_back(State("DieLeft", 1.0f, false,
                           {Rotation(Toward({0.0f, 0.0f, 90.0f}, 0.55f)), Offset(Toward({-0.3f, 0.1f, 0.0f}, 0.55f))}));
  c.states.push_back(State("DieRight", 1.0f, false,
                           {Rotation(Toward({0.0f, 0.0f, -90.0f}, 0.55f)), Offset(Toward({0.3f, 0.1f, 0.0f}, 0.55f))}));
  // Tilting and shrinking take the whole clip, and the model then keeps the final pose at 0.7 of
  // its size, as no transition leaves this state.
  c.states.push_back(State("Fall", 1.0f, false,
                           {Rotation(Toward({40.0f, 0.0f, 60.0f})),
                            AnimationCurve::UniformScale("", {{0.0f, 1.0f}, {1.0f, 0.7f}})}));
}

// A state writes only the channels its clip has, so every state of the model poses all three: a pose
// from one state never lingers into the next.
void CompleteChannels(AnimatorController& c) {
  for (AnimatorState& state : c.states) {
    // Indexed by the channel's enum value, which works only while position, rotation and scale
    // have the values 0 to 2. Visibility is left out before the cast below because it has no slot
    // here.
    bool has[3] = {false, false, false};
    for (const AnimationCurve& curve : state.clip.curves) {
      if (curve.target.empty() && curve.channel != engine::AnimationChannel::Visibility) {
        has[static_cast<int>(curve.channel)] = true;
      }
    }
    // The padding is a single key at rest. "idle", for example, has just an offset, so it gains a
    // zero rotation and a scale of 1, which undo the tilt and squash of "inactive" on the way
    // back.
    if (!has[static_cast<int>(engine::AnimationChannel::Position)]) {
      state.clip.curves.push_back(AnimationCurve::Position("", {{0.0f, Vector3(0.0f)}}));
    }
    if (!has[static_cast<int>(engine::AnimationChannel::Rotation)]) {
      state.clip.curves.push_back(AnimationCurve::Rotation("", {{0.0f, Vector3(0.0f)}}));
    }
    if (!has[static_cast<int>(engine::AnimationChannel::Scale)]) {
      // Rest for scale is 1, not 0: a zero here would make the model vanish.
      state.clip.curves.push_back(AnimationCurve::UniformScale("", {{0.0f, 1.0f}}));
    }
  }
}

// These are the states that the "Idle" trigger can end. "Victory" loops as well but is not listed,
// so firing "Idle" leaves a celebrating hero celebrating.
const std::vector<std::string> kLoopingStates = {"idle", "inactive", "looking", "Run"};
const std::vector<std::string> kOnceActions = {"SwordAttack", "Attack", "Spell", "Throw", "Switch"};
// Turns get no transition to "idle", neither by trigger nor at the end of the clip. The pose has
// to stay until the code has snapped the facing; dropping it earlier would show the old facing
// again.
const std::vector<std::string> kTurns = {"TurnRight", "TurnLeft", "uTurn"};
// Used as destinations only. Adding one of these names to the sources in AddCharacterTransitions
// would let a dead character get up.
const std::vector<std::string> kEndings = {"DieForward", "DieBackward", "DieLeft", "DieRight", "Fall"};

void AddCharacterTransitions(AnimatorController& c) {
  std::vector<std::string> alive = kLoopingStates;
  alive.insert(alive.end(), kOnceActions.begin(), kOnceActions.end());
  alive.insert(alive.end(), kTurns.begin(), kTurns.end());
  alive.push_back("Victory");
  std::vector<std::string> actions = {"Run", "Victory"};
  actions.insert(actions.end(), kOnceActions.begin(), kOnceActions.end());
  actions.insert(actions.end(), kTurns.begin(), kTurns.end());
  // Each of the 13 living states gets 5 endings and 10 actions, 195 transitions in all, so a
  // trigger works from whichever living state the character is in.
  for (const std::string& from : alive) {
    for (const std::string& ending : kEndings) {
      // The name is passed twice because a death state and its trigger are spelled alike. For rest
      // they differ: the trigger is "Idle", the state "idle".
      c.transitions.push_back(OnTrigger(from, ending, ending));
    }
    for (const std::string& action : actions) {
      c.transitions.push_back(OnTrigger(from, action, action));
    }
  }
  // "Idle" brings a looping state back to rest; one-off actions finish their clip first, so an "Idle"
  // fired in the same frame as an attack does not cut the attack short.
  for (const std::string& from : kLoopingStates) {
    c.transitions.push_back(OnTrigger(from, "idle", "Idle"));
  }
  for (const std::string& action : kOnceActions) {
    c.transitions.push_back(AtEnd(action, "idle"));
  }
  using engine::AnimatorCondition;
  const auto looking = [](bool v) { return AnimatorCondition::Flag("LookingForPlayer", v); };
  const auto inactive = [](bool v) { return AnimatorCondition::Flag("Inactive", v); };
  c.transitions.push_back(OnFlags("idle", "looking", {looking(true)}));
  // Looking wins over inactive: with both flags set this transition is barred and the one to
  // "looking" applies. Once LookingForPlayer is cleared, the Inactive flag decides between the two
  // exits of "looking".
  c.transitions.push_back(OnFlags("idle", "inactive", {inactive(true), looking(false)}));
  c.transitions.push_back(OnFlags("inactive", "looking", {looking(true)}));
  // If Inactive is cleared while LookingForPlayer is set, both exits of "inactive" hold. Either
  // way the character ends up looking around, since "idle" leads there too.
  c.transitions.push_back(OnFlags("inactive", "idle", {inactive(false)}));
  c.transitions.push_back(OnFlags("looking", "idle", {looking(false), inactive(false)}));
  c.transitions.push_back(OnFlags("looking", "inactive", {looking(false), inactive(true)}));
}

AnimatorController MakeCharacter() {
  AnimatorController c;
  for (const char* flag : {"Knight", "Thief", "Wizard", "LookingForPlayer", "Inactive"}) {
    c.parameters.push_back(AnimatorParameter{flag, AnimatorParameterType::Bool, false});
  }
  for (const char* trigger : {"Idle", "Run", "SwordAttack", "Attack", "Spell", "Throw", "DieForward", "DieBackward",
                              "DieLeft", "DieRight", "Fall", "TurnRight", "TurnLeft", "uTurn", "Switch", "Victory"}) {
    c.parameters.push_back(AnimatorParameter{trigger, AnimatorParameterType::Trigger, false});
  }
  AddCharacterStates(c);
  AddCharacterTransitions(c);
  // Has to come after the states are added, as it pads only those already in the controller.
  CompleteChannels(c);
  c.defaultState = "idle";
  return c;
}

AnimationCurve Shown(bool visible) {
  return AnimationCurve::Visibility("", {{0.0f, visible}});
}

AnimationCurve Pulse() {
  return AnimationCurve::UniformScale("", {{0.0f, 1.0f}, {0.5f, 1.12f}, {1.0f, 1.0f}});
}

// Hidden and shown by the flag "Active", pulsing while shown.
AnimatorController MakeActiveMarker() {
  AnimatorController c;
  c.parameters.push_back(AnimatorParameter{"Active", AnimatorParameterType::Bool, false});
  // These states do without CompleteChannels. "Hidden" does not write the scale, but a scale left
  // over from the pulse cannot be seen there, and "Shown" writes its own again.
  c.states.push_back(State("Hidden", 1.0f, true, {Shown(false)}));
  c.states.push_back(State("Shown", 1.0f, true, {Shown(true), Pulse()}));
  c.transitions.push_back(OnFlags("Hidden", "Shown", {AnimatorCondition::Flag("Active", true)}));
  c.transitions.push_back(OnFlags("Shown", "Hidden", {AnimatorCondition::Flag("Active", false)}));
  c.defaultState = "Hidden";
  return c;
}

AnimatorController MakeBehaviorDisplay() {
  AnimatorController c;
  for (const char* trigger : {"DontMove", "TurnRight", "TurnLeft", "StraightLine", "FollowPlayer", "FollowPlayerSeen"}) {
    c.parameters.push_back(AnimatorParameter{trigger, AnimatorParameterType::Trigger, false});
  }
  const auto seen = [](bool visible) { return AnimationCurve::Visibility("seen", {{0.0f, visible}}); };
  // Each of the three states sets the visibility of both the icon itself and its part "seen", so a
  // change of state never leaves the two showing together.
  c.states.push_back(State("Shown", 1.0f, true, {Shown(true), seen(false)}));
  c.states.push_back(State("Hidden", 1.0f, true, {Shown(false), seen(false)}));
  c.states.push_back(State("Seen", 0.6f, true, {Shown(false), seen(true), AnimationCurve::UniformScale("seen", {
                                                                                     {0.0f, 1.0f},
                                                                                     {0.5f, 1.25f},
                                                                                     {1.0f, 1.0f},
                                                                                 })}));
  // Every trigger is consumed, even when it names the state already shown, so none is left over to fire
  // later.
  const auto any = [&c](const char* trigger, const char* to) {
    AnimatorTransition t = OnTrigger(std::string(AnimatorController::kAnyState), to, trigger);
    t.canTransitionToSelf = true;
    c.transitions.push_back(std::move(t));
  };
  any("DontMove", "Hidden");
  // Four behaviours share one state, so the state machine alone does not tell which of them is on
  // display.
  for (const char* trigger : {"TurnRight", "TurnLeft", "StraightLine", "FollowPlayer"}) {
    any(trigger, "Shown");
  }
  any("FollowPlayerSeen", "Seen");
  c.defaultState = "Hidden";
  return c;
}

AnimatorController MakeExclamationMark() {
  AnimatorController c;
  // Grows past full size to 1.3 at 0.2, settles at 1 by 0.35 and disappears at 0.95.
  AnimatorState pop = State("Pop", 1.0f, false,
                            {AnimationCurve::UniformScale("", {{0.0f, 0.0f}, {0.2f, 1.3f}, {0.35f, 1.0f}}),
                             AnimationCurve::Visibility("", {{0.0f, true}, {0.95f, false}})});
  // Fires after the mark has become invisible at 0.95, so whoever reacts to "End" can remove it
  // without a visible cut.
  pop.events.push_back(engine::AnimationEvent{1.0f, "End"});
  c.states.push_back(std::move(pop));
  return c;
}
}  // namespace

// The static is built on the first call, and C++ guarantees that this happens once even if threads
// race for it. The controller is const because a change would show in every animator that shares
// it.
std::shared_ptr<const engine::AnimatorController> CharacterAnimations::Character() {
  static const auto controller = std::make_shared<const AnimatorController>(MakeCharacter());
  return controller;
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimations::HighlightMarker() {
  static const auto controller = [] {
    AnimatorController c = MakeActiveMarker();
    // No transition leads into or out of this state, so setting "Active" cannot bring the ring
    // back once it has been entered.
    c.states.push_back(State("Invisible", 1.0f, true, {Shown(false)}));
    return std::make_shared<const AnimatorController>(std::move(c));
  }();
  return controller;
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimations::BehaviorDisplay() {
  static const auto controller = std::make_shared<const AnimatorController>(MakeBehaviorDisplay());
  return controller;
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimations::DestinationMarker() {
  static const auto controller = std::make_shared<const AnimatorController>(MakeActiveMarker());
  return controller;
}

std::shared_ptr<const engine::AnimatorController> CharacterAnimations::ExclamationMark() {
  static const auto controller = std::make_shared<const AnimatorController>(MakeExclamationMark());
  return controller;
}

}  // namespace game
