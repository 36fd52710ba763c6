// Timed sequences: first step at once, waits resume on the right frame, owners end their sequences.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace {

using engine::Component;
using engine::Coroutine;
using engine::GameObject;
using engine::Runtime;
using engine::Scene;

// Runs sequences on a component through whole runtime frames and compares the frame numbers at
// which they resume with exact expectations. The fixture loads a scene holding one such component;
// a test starts a sequence on it, advances the clock with RunFrames, then reads the two logs that
// the sequence bodies fill in as they go. Frame numbers are logged after a wait, so an empty
// `frames` means that nothing was resumed.
class Sequencer : public Component {
 public:
  std::vector<std::int64_t> frames;  // frame count at each step
  std::vector<int> steps;

  Coroutine SecondsCo(double seconds) {
    steps.push_back(0);
    co_await engine::WaitForSeconds(seconds);
    steps.push_back(1);
    frames.push_back(engine::Time::frameCount());
  }

  Coroutine FramesCo(int count) {
    for (int i = 0; i < count; ++i) {
      co_await engine::WaitForNextFrame();
      frames.push_back(engine::Time::frameCount());
    }
  }

  Coroutine ChildCo() {
    co_await engine::WaitForSeconds(0.1);
    steps.push_back(10);
  }

  // The 1 and the 2 bracket the child's 10, so the order in `steps` shows whether the parent
  // waited.
  Coroutine ParentCo() {
    steps.push_back(1);
    co_await ChildCo();
    steps.push_back(2);
    frames.push_back(engine::Time::frameCount());
  }
};

class CoroutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime.scenes().Configure(2, [](int, Scene& s) {
      s.CreateGameObject("seq").AddComponent<Sequencer>();
      return true;
    });
    runtime.scenes().LoadScene(1);
    object = runtime.scenes().activeScene().Find("seq");
    seq = object->GetComponent<Sequencer>();
  }

  Runtime runtime;
  // Both pointers refer into the loaded scene, so they must not be used once a test has loaded
  // another scene or let a destroy take effect.
  GameObject* object = nullptr;
  Sequencer* seq = nullptr;
};

TEST_F(CoroutineTest, FirstStepRunsBeforeTheStartingCallReturns) {
  seq->StartCoroutine(seq->SecondsCo(1.0));
  EXPECT_EQ(seq->steps, std::vector<int>{0});
}

struct WaitCase {
  double seconds;
  double step;
  // The first frame, counted from 1, at which frame * step reaches `seconds`. For 0.02 s at 1/60
  // s, frame 1 is at 0.0167 and frame 2 at 0.0333, hence 2. A wait of zero still costs one frame.
  std::int64_t expectedFrame;
};

class WaitFrames : public CoroutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitFrames, ResumesOnTheFirstFrameWhoseClockReachesTheEnd) {
  const WaitCase c = GetParam();
  seq->StartCoroutine(seq->SecondsCo(c.seconds));
  // Three spare frames let a late resume show up as a wrong frame number instead of an empty list.
  runtime.RunFrames(static_cast<int>(c.expectedFrame) + 3, c.step);
  ASSERT_EQ(seq->frames.size(), 1u);
  EXPECT_EQ(seq->frames[0], c.expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(FixedSteps, WaitFrames,
                         ::testing::Values(WaitCase{1.0, 1.0 / 60.0, 60}, WaitCase{0.5, 1.0 / 30.0, 15},
                                           WaitCase{1.0, 1.0 / 120.0, 120}, WaitCase{0.0, 1.0 / 60.0, 1},
                                           WaitCase{0.01, 1.0 / 60.0, 1}, WaitCase{0.02, 1.0 / 60.0, 2}));

TEST_F(CoroutineTest, FrameWaitsResumeOncePerFrame) {
  seq->StartCoroutine(seq->FramesCo(3));
  runtime.RunFrames(5);
  EXPECT_EQ(seq->frames, (std::vector<std::int64_t>{1, 2, 3}));
}

TEST_F(CoroutineTest, AnAwaitedSequenceRunsToItsEndBeforeTheParentGoesOn) {
  seq->StartCoroutine(seq->ParentCo());
  EXPECT_EQ(seq->steps, std::vector<int>{1});
  runtime.RunFrames(10);
  EXPECT_EQ(seq->steps, (std::vector<int>{1, 10, 2}));
  ASSERT_EQ(seq->frames.size(), 1u);
  // 0.1 s is six frames of 1/60 s, and the parent must go on in the frame in which the child ends,
  // not in the seventh.
  EXPECT_EQ(seq->frames[0], 6);
}

TEST_F(CoroutineTest, DeactivatedOrDestroyedOwnersAreNeverResumed) {
  seq->StartCoroutine(seq->SecondsCo(0.1));
  object->SetActive(false);
  // Switching the object back on before any frame runs must not revive the sequence: deactivation
  // has already ended it.
  object->SetActive(true);
  runtime.RunFrames(20);
  EXPECT_TRUE(seq->frames.empty());

  seq->StartCoroutine(seq->SecondsCo(0.1));
  engine::Object::Destroy(object);
  runtime.RunFrames(20);
  EXPECT_EQ(runtime.coroutines().size(), 0u);
}

TEST_F(CoroutineTest, DisablingTheComponentDoesNotStopItsSequences) {
  seq->StartCoroutine(seq->SecondsCo(0.1));
  // Unlike SetActive(false) on the object, this leaves the wait running; it is due at frame 6,
  // within the ten frames run.
  seq->SetEnabled(false);
  runtime.RunFrames(10);
  EXPECT_EQ(seq->frames.size(), 1u);
}

TEST_F(CoroutineTest, InactiveObjectsCannotStartSequences) {
  object->SetActive(false);
  // An id of 0 reports that nothing was started.
  EXPECT_EQ(seq->StartCoroutine(seq->SecondsCo(0.1)), 0u);
  EXPECT_EQ(runtime.coroutines().size(), 0u);
}

TEST_F(CoroutineTest, SceneLoadEndsTheOldScenesSequencesWhileAKeptObjectsGoOn) {
  GameObject& keeper = runtime.scenes().activeScene().CreateGameObject("keeper");
  auto& kept = keeper.AddComponent<Sequencer>();
  runtime.scenes().DontDestroyOnLoad(keeper);
  kept.StartCoroutine(kept.FramesCo(3));
  seq->StartCoroutine(seq->FramesCo(3));
  runtime.scenes().LoadScene(1);
  runtime.RunFrames(5);
  EXPECT_EQ(kept.frames, (std::vector<std::int64_t>{1, 2, 3}));
  EXPECT_EQ(runtime.coroutines().size(), 0u);
}

TEST_F(CoroutineTest, DelayedCallsRunWhenDueAndCanBeCancelled) {
  int calls = 0;
  seq->Invoke("Tick", 0.05f, [&] { ++calls; });
  // Adding 100 instead of 1 makes a cancelled call that still ran visible in the total.
  seq->Invoke("Other", 0.05f, [&] { calls += 100; });
  EXPECT_TRUE(seq->IsInvoking("Tick"));
  seq->CancelInvoke("Other");
  runtime.RunFrames(2);
  EXPECT_EQ(calls, 0);
  // The third frame brings the clock to 3/60 = 0.05 s. As a float, 0.05f lies slightly above 0.05,
  // and the call must be due on this frame all the same.
  runtime.RunFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(seq->IsInvoking("Tick"));
}

}  // namespace
