// Panel animations built in code.
#include "game/content/MenuAnimations.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {
namespace {
using engine::AnimationCurve;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;

// Builds the animator state machines that show and hide menu panels by scaling them uniformly
// between 0 and 1. Small helpers make one state with its scale curve, add a curve that switches a
// child on or off, and link two states by conditions or by the end of a clip. Three makers combine
// them into a panel driven by triggers, a panel driven by a flag and a banner that runs by itself.
// The public functions keep the finished controllers as shared constant objects, so panels with
// equal settings use the same one.
AnimatorState ScaleState(std::string name, float length, std::vector<std::pair<float, float>> keys) {
  AnimatorState state;
  state.name = std::move(name);
  state.length = length;
  state.clip.curves.push_back(AnimationCurve::UniformScale("", std::move(keys)));
  return state;
}

// An empty child name leaves the state unchanged, so MakeFlagPanel can call this without asking
// whether a content child was given.
void AddVisibility(AnimatorState& state, std::string_view child, std::vector<std::pair<float, bool>> keys) {
  if (!child.empty()) {
    state.clip.curves.push_back(AnimationCurve::Visibility(std::string(child), std::move(keys)));
  }
}

// With no conditions and atEnd set, the transition is taken when the source state's clip has run
// out; otherwise the conditions decide.
AnimatorTransition Transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions,
                              bool atEnd = false) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.atEndOfClip = atEnd;
  return t;
}

// Eased in: most of the growth early, the exact end value on the last key.
std::vector<std::pair<float, float>> Growing() {
  // Key times are fractions of the clip: in a showing of 0.25 seconds the scale reaches 0.92 after
  // 0.15 seconds.
  return {{0.0f, 0.0f}, {0.6f, 0.92f}, {1.0f, 1.0f}};
}
// The slow part comes first: of 0.2 seconds, the first 0.08 take the scale down to 0.85, and the
// rest takes it to exactly 0.
std::vector<std::pair<float, float>> Shrinking() {
  return {{0.0f, 1.0f}, {0.4f, 0.85f}, {1.0f, 0.0f}};
}

// "Closed" and "Open" have no length and a single key, so they just hold their scale. "Show" leads
// out of "Closed" alone and "Hide" out of "Open" alone, so a running animation is not turned back
// midway.
AnimatorController MakeTriggerPanel(bool showOnActivation, bool finishedHiddingEvent) {
  AnimatorController c;
  c.parameters = {{"Show", engine::AnimatorParameterType::Trigger, false},
                  {"Hide", engine::AnimatorParameterType::Trigger, false}};
  c.states.push_back(ScaleState("Closed", 0.0f, {{0.0f, 0.0f}}));
  c.states.push_back(ScaleState("Showing", MenuAnimations::kShowSeconds, Growing()));
  c.states.push_back(ScaleState("Open", 0.0f, {{0.0f, 1.0f}}));
  AnimatorState hiding = ScaleState("Hiding", MenuAnimations::kHideSeconds, Shrinking());
  if (finishedHiddingEvent) {
    hiding.events.push_back({1.0f, std::string(MenuAnimations::kFinishedHiddingEvent)});
  }
  c.states.push_back(std::move(hiding));
  c.transitions = {
      Transition("Closed", "Showing", {AnimatorCondition::Trigger("Show")}),
      Transition("Showing", "Open", {}, true),
      Transition("Open", "Hiding", {AnimatorCondition::Trigger("Hide")}),
      Transition("Hiding", "Closed", {}, true),
  };
  c.defaultState = showOnActivation ? "Showing" : "Closed";
  return c;
}

// "Open" needs no visibility curve, because it is entered from "Showing" alone, where the child
// has already been switched on.
AnimatorController MakeFlagPanel(std::string_view flag, std::string_view child) {
  const std::string name(flag);
  AnimatorController c;
  c.parameters = {{name, engine::AnimatorParameterType::Bool, false}};
  AnimatorState hidden = ScaleState("Hidden", 0.0f, {{0.0f, 0.0f}});
  AddVisibility(hidden, child, {{0.0f, false}});
  AnimatorState showing = ScaleState("Showing", MenuAnimations::kShowSeconds, Growing());
  AddVisibility(showing, child, {{0.0f, true}});
  AnimatorState open = ScaleState("Open", 0.0f, {{0.0f, 1.0f}});
  AnimatorState hiding = ScaleState("Hiding", MenuAnimations::kHideSeconds, Shrinking());
  // The child stays on while the panel shrinks and goes off on the last key, when the scale is
  // already 0, so it does not vanish from a visible panel.
  AddVisibility(hiding, child, {{0.0f, true}, {1.0f, false}});
  c.states = {std::move(hidden), std::move(showing), std::move(open), std::move(hiding)};
  // Unlike in the trigger panel, "Showing" and "Hiding" also lead to each other, so a flag that
  // flips midway does not wait for the clip to end.
  c.transitions = {
      Transition("Hidden", "Showing", {AnimatorCondition::Flag(name, true)}),
      Transition("Showing", "Hiding", {AnimatorCondition::Flag(name, false)}),
      Transition("Showing", "Open", {}, true),
      Transition("Open", "Hiding", {AnimatorCondition::Flag(name, false)}),
      Transition("Hiding", "Showing", {AnimatorCondition::Flag(name, true)}),
      Transition("Hiding", "Hidden", {}, true),
  };
  c.defaultState = "Hidden";
  return c;
}

// No parameters are needed, since each transition waits for the end of a clip. The banner is gone
// after 0.25 + 1.2 + 0.25 = 1.7 seconds and stays in "Gone", which has no way out.
AnimatorController MakeBanner() {
  AnimatorController c;
  c.states.push_back(ScaleState("Pop", 0.25f, Growing()));
  c.states.push_back(ScaleState("Stay", 1.2f, {{0.0f, 1.0f}}));
  c.states.push_back(ScaleState("Away", 0.25f, Shrinking()));
  c.states.push_back(ScaleState("Gone", 0.0f, {{0.0f, 0.0f}}));
  c.transitions = {Transition("Pop", "Stay", {}, true), Transition("Stay", "Away", {}, true),
                   Transition("Away", "Gone", {}, true)};
  c.defaultState = "Pop";
  return c;
}
}  // namespace

std::shared_ptr<const engine::AnimatorController> MenuAnimations::TriggerPanel(bool showOnActivation,
                                                                               bool finishedHiddingEvent) {
  // All four combinations are made on the first call. Bit 0 of the key is showOnActivation and bit
  // 1 is finishedHiddingEvent, so (true, false) is entry 1 and (true, true) is entry 3; the lookup
  // below must pack the bits the same way.
  static const auto table = [] {
    std::map<int, std::shared_ptr<const AnimatorController>> made;
    for (int i = 0; i < 4; ++i) {
      made[i] = std::make_shared<const AnimatorController>(MakeTriggerPanel((i & 1) != 0, (i & 2) != 0));
    }
    return made;
  }();
  return table.at((showOnActivation ? 1 : 0) | (finishedHiddingEvent ? 2 : 0));
}

std::shared_ptr<const engine::AnimatorController> MenuAnimations::FlagPanel(std::string_view flag,
                                                                            std::string_view contentChild) {
  // One shared controller per (flag, child): made on first use, kept for the run.
  static std::map<std::string, std::shared_ptr<const AnimatorController>> made;
  // The separator keeps pairs apart that would otherwise join to the same text, such as "ab" with
  // "c" and "a" with "bc". This map grows during calls and has no lock, so calls belong on one
  // thread.
  const std::string key = std::string(flag) + "|" + std::string(contentChild);
  auto found = made.find(key);
  if (found == made.end()) {
    found = made.emplace(key, std::make_shared<const AnimatorController>(MakeFlagPanel(flag, contentChild))).first;
  }
  return found->second;
}

std::shared_ptr<const engine::AnimatorController> MenuAnimations::Banner() {
  static const auto controller = std::make_shared<const AnimatorController>(MakeBanner());
  return controller;
}

}  // namespace game
