// Switch and lever state machines, built once and shared by every switch of the run.
#include "game/mechanics/MechanicAnimations.h"

#include <string>
#include <utility>

namespace game {
namespace {
using engine::AnimationCurve;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::Vector3;

// Builds two machines of three states each, one moving a plate up and down and one swinging a
// handle. Each public function fills a local static on its first call and returns the same pointer
// from then on, so callers share one constant controller. Both describe their poses with Pose and
// hand them to Toggle, which adds the trigger and the transitions.
constexpr float kPressSeconds = 0.25f;
constexpr float kPullSeconds = 0.3f;

// Wraps a single curve as the state's whole clip. Transitions and the default state refer to a
// state by this name, so names must differ within one machine.
AnimatorState Pose(std::string name, AnimationCurve curve, float length) {
  AnimatorState state;
  state.name = std::move(name);
  state.clip.curves.push_back(std::move(curve));
  state.length = length;
  return state;
}

AnimatorTransition OnSwitch(std::string from, std::string to) {
  return AnimatorTransition{std::move(from), std::move(to), {AnimatorCondition::Trigger("Switch")}, false, false};
}

// Three states: a resting one entered at level start, then the two the trigger toggles between.
std::shared_ptr<const AnimatorController> Toggle(AnimatorState rest, AnimatorState pressed, AnimatorState released) {
  auto controller = std::make_shared<AnimatorController>();
  controller->parameters.push_back({"Switch", engine::AnimatorParameterType::Trigger, false});
  controller->defaultState = rest.name;
  // The names are copied here while the states still own them; the moves below empty the
  // arguments, so the two statements cannot change places. Successive triggers give Idle, Down,
  // Up, Down: no transition leads back to the resting state.
  controller->transitions = {OnSwitch(rest.name, pressed.name), OnSwitch(pressed.name, released.name),
                             OnSwitch(released.name, pressed.name)};
  controller->states = {std::move(rest), std::move(pressed), std::move(released)};
  return controller;
}
}  // namespace

std::shared_ptr<const AnimatorController> MechanicAnimations::FloorSwitchController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    const Vector3 up(0.0f);
    const Vector3 down(0.0f, -kPlateTravel, 0.0f);
    // Up starts from the offset where Down ends, and the reverse, so a finished pose hands over to
    // the next without a jump. Idle has a single key and no length, so it only holds the plate up.
    return Toggle(Pose("Idle", AnimationCurve::Position("plate", {{0.0f, up}}), 0.0f),
                  Pose("Down", AnimationCurve::Position("plate", {{0.0f, up}, {1.0f, down}}), kPressSeconds),
                  Pose("Up", AnimationCurve::Position("plate", {{0.0f, down}, {1.0f, up}}), kPressSeconds));
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> MechanicAnimations::LeverController() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    const Vector3 rest(0.0f);
    const Vector3 pulled(0.0f, 0.0f, kLeverSwing);
    return Toggle(Pose("Idle", AnimationCurve::Rotation("base/handle", {{0.0f, rest}}), 0.0f),
                  Pose("On", AnimationCurve::Rotation("base/handle", {{0.0f, rest}, {1.0f, pulled}}), kPullSeconds),
                  Pose("Off", AnimationCurve::Rotation("base/handle", {{0.0f, pulled}, {1.0f, rest}}), kPullSeconds));
  }();
  return controller;
}

}  // namespace game
