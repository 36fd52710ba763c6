// Animation state machines: triggers and flags drive transitions, clips end on their last keys, events fire
// once per pass, speed scales time, and poses land on the object and its named children.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/OneSceneRuntime.h"

namespace {

using engine::AnimationCurve;
using engine::AnimationEvent;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::AnimatorState;
using engine::AnimatorTransition;
using engine::GameObject;
using engine::Vector3;

// A panel that grows past full size before settling, and shrinks away calling "FinishedHidding" at the end.
std::shared_ptr<AnimatorController> PanelController() {
  // The order of the states matters: no default is named, so the machine starts in the first,
  // "Hidden", and AuthoringMistakesAreLoggedWhenTheAnimatorWakes reaches "Show" as states[1].
  auto c = std::make_shared<AnimatorController>();
  // Key and event times are fractions of the clip, not seconds. "Show" lasts 0.25 s, so its key at
  // 0.7 is reached after 0.175 s, and the event at 1.0 in "Hide" fires after 0.2 s.
  c->states = {
      AnimatorState{"Hidden", {{AnimationCurve::UniformScale("", {{0.0f, 0.0f}})}}, 0.0f, false, {}},
      AnimatorState{
          "Show", {{AnimationCurve::UniformScale("", {{0.0f, 0.0f}, {0.7f, 1.1f}, {1.0f, 1.0f}})}}, 0.25f, false, {}},
      AnimatorState{"Open", {{AnimationCurve::UniformScale("", {{0.0f, 1.0f}})}}, 0.0f, false, {}},
      AnimatorState{"Hide",
                    {{AnimationCurve::UniformScale("", {{0.0f, 1.0f}, {1.0f, 0.0f}})}},
                    0.2f,
                    false,
                    {AnimationEvent{1.0f, "FinishedHidding"}}},
  };
  // "Show" to "Open" has no condition; its first flag makes it wait for the end of the clip.
  // Nothing leads from "Hide" back to "Hidden", so a hidden panel rests at the end of "Hide" until
  // "Show" is triggered.
  c->transitions = {
      AnimatorTransition{"Hidden", "Show", {AnimatorCondition::Trigger("Show")}, false, false},
      AnimatorTransition{"Show", "Open", {}, true, false},
      AnimatorTransition{"Open", "Hide", {AnimatorCondition::Trigger("Hide")}, false, false},
      AnimatorTransition{"Hide", "Show", {AnimatorCondition::Trigger("Show")}, false, false},
  };
  return c;
}

// One state of `length` seconds carrying the given events, and a second state to jump to.
std::shared_ptr<AnimatorController> TimedController(float length, bool loop, std::vector<AnimationEvent> events) {
  auto c = std::make_shared<AnimatorController>();
  // The clips have no curves and there are no transitions, so just time and events are at work
  // here and the state changes through Play alone.
  c->states = {AnimatorState{"Act", {}, length, loop, std::move(events)}, AnimatorState{"Other", {}, 1.0f, true, {}}};
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  // Builds Panel > Model > Glow and puts the animator on the panel. Model is moved to (1, 2, 3)
  // before the animator is added, which makes that its rest pose. The build lambda refers to this
  // call's parameter and moves from it, so it serves the single load made by the OneSceneRuntime
  // constructor. A second Make in one test would destroy the objects behind earlier references.
  Animator& Make(std::shared_ptr<const AnimatorController> controller) {
    scene_ = std::make_unique<enginetest::OneSceneRuntime>([&](engine::Scene& s) {
      object = &s.CreateGameObject("Panel");
      model = &s.CreateGameObject("Model", &object->transform());
      glow = &s.CreateGameObject("Glow", &model->transform());
      model->transform().SetLocalPosition(Vector3(1, 2, 3));
      animator = &object->AddComponent<Animator>(std::move(controller));
    });
    return *animator;
  }
  // At the default step 30 frames are half a second, the figure behind most frame counts below.
  void Frames(int count, double step = 1.0 / 60.0) { scene_->runtime.RunFrames(count, step); }

  // Owns the runtime and so the objects that the raw pointers below refer to.
  std::unique_ptr<enginetest::OneSceneRuntime> scene_;
  GameObject* object = nullptr;
  GameObject* model = nullptr;
  GameObject* glow = nullptr;
  Animator* animator = nullptr;
};

// The parameter is the frame step in seconds.
class PanelAtFrameStep : public AnimatorTest, public ::testing::WithParamInterface<double> {};

TEST_P(PanelAtFrameStep, ShowAndHideEndExactlyOnTheirLastKeysAndHideCallsItsEventOnce) {
  const double step = GetParam();
  Animator& anim = Make(PanelController());
  int finished = 0;
  // The handler switches off the animator's own object while that animator is still inside its
  // step, so the step has to cope with being disabled by its own event.
  anim.SetEventHandler("FinishedHidding", [&] {
    ++finished;
    object->transform().SetLocalScale(Vector3(0.0f));
    object->SetActive(false);
  });
  Frames(3, step);
  EXPECT_TRUE(anim.IsInState("Hidden"));
  EXPECT_EQ(object->transform().localScale(), Vector3(0.0f));

  anim.SetTrigger("Show");
  Frames(1, step);
  EXPECT_TRUE(anim.IsInState("Show"));
  EXPECT_FALSE(anim.IsTriggerSet("Show")) << "the transition consumes its trigger";
  bool overshot = false;
  // The limit keeps a stuck machine from hanging the test. The finest step, 1/144 s, needs about
  // 36 frames for "Show", well under 200.
  for (int i = 0; i < 200 && anim.IsInState("Show"); ++i) {
    Frames(1, step);
    // The scale is above 1 between the keys at 0.7 and 1.0, from 0.175 s to 0.25 s. That window of
    // 0.075 s is wider than the coarsest step of 0.07 s, so a frame lands in it at each tested
    // rate.
    overshot = overshot || object->transform().localScale().x > 1.0f;
  }
  EXPECT_TRUE(overshot) << "the middle key is passed through";
  EXPECT_TRUE(anim.IsInState("Open"));
  // Exact comparison is possible because "Open" has a single key of 1, which leaves nothing to
  // interpolate.
  EXPECT_EQ(object->transform().localScale(), Vector3(1.0f)) << "open means exactly 1";

  anim.SetTrigger("Hide");
  // The loop ends when the event handler switches the object off.
  for (int i = 0; i < 200 && object->activeSelf(); ++i) {
    Frames(1, step);
  }
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(object->transform().localScale(), Vector3(0.0f));

  // Shown again after the hide switched it off: it starts over from its default state.
  object->SetActive(true);
  // No frame has run since the object came back on: the reset belongs to the switch itself, not to
  // the next step. It relies on keepStateOnDisable being left at its default.
  EXPECT_TRUE(anim.IsInState("Hidden"));
  anim.SetTrigger("Show");
  // Even at 1/144 s, 60 frames are about 0.42 s, longer than the 0.25 s of "Show".
  Frames(60, step);
  EXPECT_TRUE(anim.IsInState("Open"));
  EXPECT_EQ(object->transform().localScale(), Vector3(1.0f));
  EXPECT_EQ(finished, 1);
}

// At 1/60 s "Show" ends on a frame boundary (15 frames), while 0.07 s does not divide 0.25 s, so
// there the end falls inside the fourth step and the overshoot must be clamped to the last key.
INSTANTIATE_TEST_SUITE_P(FrameSteps, PanelAtFrameStep, ::testing::Values(1.0 / 60.0, 1.0 / 30.0, 1.0 / 144.0, 0.07));

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesItOrItIsReset) {
  Animator& anim = Make(PanelController());
  anim.SetTrigger("Hide");  // no transition from "Hidden" uses it
  Frames(5);
  EXPECT_TRUE(anim.IsTriggerSet("Hide"));
  anim.SetTrigger("Show");
  // Half a second is enough for "Show" (0.25 s), the change to "Open" and the start of "Hide",
  // where the machine then stays.
  Frames(30);
  EXPECT_TRUE(anim.IsInState("Hide")) << "the waiting trigger fired as soon as the panel was open";
  EXPECT_FALSE(anim.IsTriggerSet("Hide"));

  anim.SetTrigger("Show");
  Frames(30);
  anim.SetTrigger("Hide");
  // No frame runs between setting and resetting, so no transition gets a chance to use the
  // trigger.
  anim.ResetTrigger("Hide");
  Frames(30);
  EXPECT_TRUE(anim.IsInState("Open"));
  // The count is of SetTrigger calls, whether the trigger was consumed or reset: "Hide" was set
  // once at the start and once just before its reset.
  EXPECT_EQ(anim.TriggerSetCount("Hide"), 2);
  EXPECT_EQ(anim.TriggerSetCount("Show"), 2);
}

TEST_F(AnimatorTest, FlagsDriveTransitionsBothWaysAndAreNotConsumed) {
  auto c = std::make_shared<AnimatorController>();
  // Declared as true, so the machine must leave "Idle" on its first step without any SetBool.
  c->parameters = {{"Inactive", engine::AnimatorParameterType::Bool, true}};
  c->states = {AnimatorState{"Idle", {}, 1.0f, true, {}}, AnimatorState{"Grey", {}, 1.0f, true, {}}};
  c->transitions = {
      AnimatorTransition{"Idle", "Grey", {AnimatorCondition::Flag("Inactive", true)}, false, false},
      AnimatorTransition{"Grey", "Idle", {AnimatorCondition::Flag("Inactive", false)}, false, false},
  };
  Animator& anim = Make(c);
  EXPECT_TRUE(anim.GetBool("Inactive")) << "declared default";
  Frames(1);
  EXPECT_TRUE(anim.IsInState("Grey"));
  anim.SetBool("Inactive", false);
  Frames(1);
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_FALSE(anim.GetBool("Inactive"));
  anim.SetBool("Inactive", true);
  // Several frames, because a flag consumed like a trigger would show up after the first one.
  Frames(3);
  EXPECT_TRUE(anim.IsInState("Grey"));
  EXPECT_TRUE(anim.GetBool("Inactive"));
}

TEST_F(AnimatorTest, AnAnyStateFlagTransitionDoesNotRestartItsOwnTargetEveryStep) {
  auto c = std::make_shared<AnimatorController>();
  c->states = {AnimatorState{"Idle", {}, 1.0f, true, {}}, AnimatorState{"Down", {}, 1.0f, false, {}}};
  c->transitions = {
      AnimatorTransition{
          std::string(AnimatorController::kAnyState), "Down", {AnimatorCondition::Flag("Pressed", true)}, false, false},
  };
  Animator& anim = Make(c);
  // "Pressed" is not among the controller's declared parameters; setting it is enough for the
  // condition to see it.
  anim.SetBool("Pressed", true);
  // One frame takes the transition and 30 more play half of the one-second clip. Re-entering
  // "Down" at each step would hold the time near 0. The tolerance of 0.02 allows for one frame
  // (0.0167).
  Frames(31);
  EXPECT_TRUE(anim.IsInState("Down"));
  EXPECT_NEAR(anim.normalizedTime(), 0.5f, 0.02f) << "the state kept playing instead of re-entering";
}

struct EventCase {
  // Becomes the test's name suffix, so it must be unique and a valid gtest name, without spaces.
  const char* name;
  bool loop;
  std::vector<float> steps;  // seconds per step, clip length 1 s
  std::vector<std::string> expected;
};

class AnimatorEvents : public AnimatorTest, public ::testing::WithParamInterface<EventCase> {};

// Steps the animator directly instead of through the runtime, so each case controls the exact step
// lengths. With a clip of 1 s, event fractions and seconds are the same numbers.
TEST_P(AnimatorEvents, FireOncePerPassWhateverTheStep) {
  const EventCase& c = GetParam();
  Animator& anim = Make(TimedController(1.0f, c.loop,
                                        {AnimationEvent{0.0f, "Start"}, AnimationEvent{0.25f, "Hit"},
                                         AnimationEvent{0.5f, "Mid"}, AnimationEvent{1.0f, "End"}}));
  std::vector<std::string> fired;
  // The name arrives as a view and is stored as a string, so the list does not depend on how long
  // the view's text lives.
  anim.SetEventCallback([&](std::string_view name) { fired.emplace_back(name); });
  for (float s : c.steps) {
    anim.Step(s);
  }
  EXPECT_EQ(fired, c.expected);
}

// The 2.3 s step covers two full passes and 0.3 s of a third, which reaches "Start" and "Hit" but
// not "Mid". Three steps of 0.4 s end at 1.2 s: the wrap fires "End" and then "Start", while the
// next "Hit" would come at 1.25 s. An event landed on exactly, as at 0.25 s, fires in that step
// and not again in the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEvents,
    ::testing::Values(
        EventCase{"OneStepOverTheWholeClip", false, {5.0f, 1.0f}, {"Start", "Hit", "Mid", "End"}},
        EventCase{"SmallSteps", false, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.6f, 0.6f}, {"Start", "Hit", "Mid", "End"}},
        EventCase{"StepLandingOnAnEvent", false, {0.25f, 0.25f, 0.25f}, {"Start", "Hit", "Mid"}},
        EventCase{"LoopJumpingOverTwoPasses",
                  true,
                  {2.3f},
                  {"Start", "Hit", "Mid", "End", "Start", "Hit", "Mid", "End", "Start", "Hit"}},
        EventCase{"LoopWrappingInSmallSteps", true, {0.4f, 0.4f, 0.4f}, {"Start", "Hit", "Mid", "End", "Start"}}),
    [](const ::testing::TestParamInfo<EventCase>& param) { return std::string(param.param.name); });

TEST_F(AnimatorTest, AHandlerThatChangesStateEndsTheStepOfTheOldState) {
  Animator& anim = Make(TimedController(1.0f, false, {AnimationEvent{0.25f, "Jump"}, AnimationEvent{0.5f, "Late"}}));
  std::vector<std::string> fired;
  anim.SetEventHandler("Jump", [&] {
    fired.emplace_back("Jump");
    anim.Play("Other");
  });
  anim.SetEventHandler("Late", [&] { fired.emplace_back("Late"); });
  // The step spans both events, but "Late" belongs to the state that "Jump" has left. The rest of
  // the step is dropped too, not carried over, so "Other" stands at exactly 0.
  anim.Step(0.9f);
  EXPECT_EQ(fired, std::vector<std::string>{"Jump"});
  EXPECT_TRUE(anim.IsInState("Other"));
  EXPECT_EQ(anim.normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, AnEventWithoutReceiverIsLoggedOnce) {
  engine::LogCapture log;
  Animator& anim = Make(TimedController(0.5f, true, {AnimationEvent{0.5f, "Step"}}));
  // Six passes of the 0.5 s clip raise the event six times, yet one warning is expected.
  anim.Step(3.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.ContainsSubstring("\"Step\" has no receiver"));
}

TEST_F(AnimatorTest, SpeedTwoPlaysTheClipInHalfTheTime) {
  Animator& anim = Make(TimedController(1.0f, false, {}));
  anim.speed = 2.0f;
  // 15 frames are 0.25 s, doubled by the speed to half of the clip.
  Frames(15);
  EXPECT_NEAR(anim.normalizedTime(), 0.5f, 0.02f);
  EXPECT_FALSE(anim.IsClipFinished());
  Frames(15);
  EXPECT_TRUE(anim.IsClipFinished());

  anim.speed = 1.0f;
  // Playing the state it is already in restarts the finished clip from 0.
  anim.Play("Act");
  Frames(30);
  EXPECT_NEAR(anim.normalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, PlayEntersAStateAtOnceAndPosesIt) {
  Animator& anim = Make(PanelController());
  anim.Play("Open");
  EXPECT_TRUE(anim.IsInState("Open"));
  EXPECT_EQ(object->transform().localScale(), Vector3(1.0f));
  // The start time is a fraction: half-way through the shrink from 1 to 0 gives 0.5. Read as
  // seconds it would lie past the end of the 0.2 s clip and give 0.
  anim.Play("Hide", 0.5f);
  EXPECT_EQ(object->transform().localScale(), Vector3(0.5f));

  engine::LogCapture log;
  // An unknown name leaves the current state alone, and repeating it adds no second warning.
  anim.Play("Nowhere");
  anim.Play("Nowhere");
  EXPECT_TRUE(anim.IsInState("Hide"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(AnimatorTest, ChildrenArePosedFromTheirRestPoseAndShownOrHidden) {
  auto c = std::make_shared<AnimatorController>();
  // Paths run from the animator's object, with a slash between levels; the empty path is the
  // object itself. Positions are offsets, and visibility holds its value until the next key.
  c->states = {AnimatorState{"Bob",
                             {{AnimationCurve::Position("Model", {{0.0f, Vector3(0)}, {1.0f, Vector3(0, 1, 0)}}),
                               AnimationCurve::Rotation("Model", {{0.0f, Vector3(0)}, {1.0f, Vector3(0, 180, 0)}}),
                               AnimationCurve::Visibility("Model/Glow", {{0.0f, true}, {0.5f, false}}),
                               AnimationCurve::Visibility("", {{0.0f, true}, {0.75f, false}})}},
                             1.0f,
                             false,
                             {}}};
  Animator& anim = Make(c);
  // Added after the animator has woken, and the visibility curve on the empty path still has to
  // find it.
  auto& mesh = object->AddComponent<engine::MeshRenderer>("tile", engine::Color{});
  // Half-way, the offset of 0.5 on the rest height of 2 gives 2.5. Glow's key at 0.5 already
  // counts when landed on exactly, while the renderer's key at 0.75 is still ahead.
  anim.Step(0.5f);
  EXPECT_NEAR(model->transform().localPosition().y, 2.5f, 1e-6f);
  EXPECT_EQ(model->transform().localPosition().x, 1.0f);
  EXPECT_NEAR(model->transform().localEulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(mesh.enabled());
  anim.Step(0.5f);
  EXPECT_EQ(model->transform().localPosition(), Vector3(1, 3, 3));
  EXPECT_FALSE(mesh.enabled()) << "the animator's own object stays on; its renderer goes off";
  EXPECT_TRUE(object->activeSelf());

  anim.Play("Bob");
  EXPECT_EQ(model->transform().localPosition(), Vector3(1, 2, 3)) << "offsets are from the rest pose";
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_TRUE(mesh.enabled());
}

TEST_F(AnimatorTest, AuthoringMistakesAreLoggedWhenTheAnimatorWakes) {
  auto c = PanelController();
  c->transitions.push_back(AnimatorTransition{"Open", "Closed", {AnimatorCondition::Trigger("Hide")}, false, false});
  // Were this transition kept, the machine would leave "Open" at once and the last check would
  // fail.
  c->transitions.push_back(AnimatorTransition{"Open", "Hide", {}, false, false});
  c->states[1].clip.curves.push_back(AnimationCurve::Position("Missing", {{0.0f, Vector3(0)}}));
  // Capturing starts before Make, because the checks run while the scene is being built.
  engine::LogCapture log;
  Animator& anim = Make(c);
  EXPECT_TRUE(log.ContainsSubstring("leads to an unknown state"));
  EXPECT_TRUE(log.ContainsSubstring("would fire at every step"));
  EXPECT_TRUE(log.ContainsSubstring("no child \"Missing\""));
  // The broken transitions are never taken; the rest of the machine works.
  anim.SetTrigger("Show");
  Frames(30);
  EXPECT_TRUE(anim.IsInState("Open"));
}

TEST_F(AnimatorTest, KeepingStateOnDisableSurvivesASwitchOff) {
  Animator& anim = Make(PanelController());
  anim.keepStateOnDisable = true;
  anim.SetTrigger("Show");
  Frames(30);
  // Off and on without a frame between; with the flag unset this would put the machine back in
  // "Hidden".
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(anim.IsInState("Open"));
}

}  // namespace
