// Snapshots of a small scene: a kind of component that cannot be copied is named and refused; a waiting
// sequence is put back where it stood, also after it has ended; objects and components made after a
// snapshot leave play when it is put back, and come back with a later snapshot that holds them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Snapshot.h"
#include "engine/core/Time.h"

namespace {

using engine::Snapshot;

class Counter : public engine::Component {
 public:
  int ticks = 0;
  std::vector<int> seen;  // state on the heap, copied by value
  engine::Coroutine TickCo(double seconds, int times) {
    for (int i = 0; i < times; ++i) {
      co_await engine::WaitForSeconds(seconds);
      ++ticks;
      seen.push_back(i);
    }
  }
};

// Owns what a copy could not share: snapshots cannot hold it.
class Uncopyable : public engine::Component {
  std::unique_ptr<int> owned = std::make_unique<int>(1);
};

class SnapshotTest : public ::testing::Test {
 protected:
  SnapshotTest() {
    runtime.scenes().Configure(2, [](int, engine::Scene& scene) {
      scene.CreateGameObject("counter").AddComponent<Counter>();
      return true;
    });
    runtime.scenes().LoadScene(1);
    runtime.Frame();
    counter = runtime.scenes().activeScene().Find("counter")->GetComponent<Counter>();
  }
  engine::Scene& scene() { return runtime.scenes().activeScene(); }

  engine::Runtime runtime;
  Counter* counter = nullptr;
  std::string problem;
};

TEST_F(SnapshotTest, AKindOfComponentThatCannotBeCopiedIsNamed) {
  scene().CreateGameObject("stranger").AddComponent<Uncopyable>();
  Snapshot snapshot;
  EXPECT_FALSE(snapshot.Capture(runtime, problem));
  EXPECT_NE(problem.find("Uncopyable"), std::string::npos) << problem;
  EXPECT_NE(problem.find("\"stranger\""), std::string::npos) << problem;
}

TEST_F(SnapshotTest, AWaitingSequenceIsPutBackWhereItStood) {
  counter->StartCoroutine(counter->TickCo(1.0, 2));
  runtime.RunFrames(70);  // one tick at 1 s
  ASSERT_EQ(counter->ticks, 1);
  Snapshot snapshot;
  ASSERT_TRUE(snapshot.Capture(runtime, problem)) << problem;
  const std::int64_t frame = engine::Time::frameCount();
  runtime.RunFrames(60);  // the second tick, and the sequence ends
  ASSERT_EQ(counter->ticks, 2);
  ASSERT_EQ(counter->RunningCoroutineCount(), 0u);

  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(snapshot.Restore(runtime, problem)) << problem;
    EXPECT_EQ(counter->ticks, 1);
    EXPECT_EQ(counter->seen, std::vector<int>{0});
    EXPECT_EQ(engine::Time::frameCount(), frame);
    EXPECT_EQ(counter->RunningCoroutineCount(), 1u);
    // The second tick comes on the frame it came on the first time, and only once.
    runtime.RunFrames(49);
    EXPECT_EQ(counter->ticks, 1);
    runtime.RunFrames(11);
    EXPECT_EQ(counter->ticks, 2);
    EXPECT_EQ(counter->seen, (std::vector<int>{0, 1}));
    runtime.RunFrames(120);
    EXPECT_EQ(counter->ticks, 2);
  }
}

TEST_F(SnapshotTest, WhatWasMadeAfterASnapshotLeavesPlayAndComesBackWithALaterOne) {
  Snapshot before;
  ASSERT_TRUE(before.Capture(runtime, problem)) << problem;
  engine::GameObject& made = scene().CreateGameObject("made");
  made.AddComponent<Counter>().ticks = 7;
  auto& added = counter->gameObject().AddComponent<Counter>();
  added.ticks = 3;
  runtime.Frame();
  Snapshot after;
  ASSERT_TRUE(after.Capture(runtime, problem)) << problem;

  ASSERT_TRUE(before.Restore(runtime, problem)) << problem;
  EXPECT_EQ(scene().Find("made"), nullptr);
  EXPECT_EQ(counter->gameObject().components().size(), 2u);  // the transform and the first counter

  ASSERT_TRUE(after.Restore(runtime, problem)) << problem;
  engine::GameObject* back = scene().Find("made");
  ASSERT_EQ(back, &made);
  EXPECT_EQ(back->GetComponent<Counter>()->ticks, 7);
  ASSERT_EQ(counter->gameObject().components().size(), 3u);
  EXPECT_EQ(counter->gameObject().components()[2].get(), &added);
  EXPECT_EQ(added.ticks, 3);
}

}  // namespace
