// Creation, start, per-frame and after-frame steps across loaded, inactive, activated and instantiated objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Runtime;
using engine::Scene;

std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal != nullptr) {  // the fixture's runtime unloads after TearDown
      journal->push_back(label_ + "." + hook);
    }
  }
  std::string label_;
};

// Spawns a recorded object during its first per-frame step.
class Spawner : public Component {
 public:
  void Update() override {
    if (spawned_) {
      return;
    }
    spawned_ = true;
    journal->push_back("spawn");
    engine::Prefab prefab;
    prefab.name = "child";
    prefab.build = [](GameObject& o) { o.AddComponent<Recorder>("spawned"); };
    engine::Object::Instantiate(prefab);
    journal->push_back("spawned");
  }

 private:
  bool spawned_ = false;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal = &entries; }
  void TearDown() override { journal = nullptr; }

  void LoadScene(std::function<void(Scene&)> build) {
    runtime.scenes().Configure(2, [build](int, Scene& s) {
      build(s);
      return true;
    });
    runtime.scenes().LoadScene(1);
  }

  std::vector<std::string> entries;
  Runtime runtime;
};

TEST_F(LifecycleTest, LoadRunsEveryCreationStepThenStartsBeforeTheFirstUpdate) {
  GameObject* dormant = nullptr;
  LoadScene([&](Scene& s) {
    s.CreateGameObject("a").AddComponent<Recorder>("a");
    dormant = &s.CreateGameObject("b", nullptr, false);
    dormant->AddComponent<Recorder>("b");
    s.CreateGameObject("c").AddComponent<Recorder>("c");
  });
  EXPECT_EQ(entries, (std::vector<std::string>{"a.Awake", "c.Awake"}));

  entries.clear();
  runtime.Frame();
  EXPECT_EQ(entries, (std::vector<std::string>{"a.Start", "c.Start", "a.Update", "c.Update", "a.LateUpdate",
                                               "c.LateUpdate"}));

  // An object loaded inactive wakes at its first activation and starts before its next per-frame step.
  entries.clear();
  dormant->SetActive(true);
  EXPECT_EQ(entries, (std::vector<std::string>{"b.Awake"}));
  entries.clear();
  runtime.Frame();
  EXPECT_EQ(entries, (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                               "b.LateUpdate", "c.LateUpdate"}));

  // Deactivating and reactivating never repeats the creation step.
  entries.clear();
  dormant->SetActive(false);
  dormant->SetActive(true);
  EXPECT_EQ(entries, std::vector<std::string>{});
}

TEST_F(LifecycleTest, InstantiatedDuringAFrameWakesAtOnceAndStartsNextFrame) {
  LoadScene([](Scene& s) { s.CreateGameObject("spawner").AddComponent<Spawner>(); });
  runtime.Frame();
  EXPECT_EQ(entries, (std::vector<std::string>{"spawn", "spawned.Awake", "spawned"}));
  entries.clear();
  runtime.Frame();
  EXPECT_EQ(entries, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenOfAnInactiveParentStayAsleepUntilTheParentWakes) {
  GameObject* parent = nullptr;
  LoadScene([&](Scene& s) {
    parent = &s.CreateGameObject("parent", nullptr, false);
    s.CreateGameObject("kid", &parent->transform()).AddComponent<Recorder>("kid");
  });
  EXPECT_TRUE(entries.empty());
  EXPECT_TRUE(runtime.scenes().activeScene().FindGameObjectsWithTag("Untagged").empty());
  parent->SetActive(true);
  EXPECT_EQ(entries, (std::vector<std::string>{"kid.Awake"}));
}

TEST_F(LifecycleTest, FindByTagReturnsActiveObjectsInCreationOrder) {
  LoadScene([](Scene& s) {
    s.CreateGameObject("w1").SetTag("Waypoint");
    s.CreateGameObject("e1").SetTag("Enemy");
    s.CreateGameObject("w2", nullptr, false).SetTag("Waypoint");
    s.CreateGameObject("w3").SetTag("Waypoint");
  });
  std::vector<std::string> names;
  for (GameObject* o : engine::Object::FindGameObjectsWithTag("Waypoint")) {
    names.push_back(o->name());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"w1", "w3"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesGoStale) {
  GameObject* doomed = nullptr;
  LoadScene([&](Scene& s) {
    doomed = &s.CreateGameObject("doomed");
    doomed->AddComponent<Recorder>("d");
  });
  const engine::ObjectHandle handle = doomed->handle();
  runtime.Frame();
  entries.clear();
  engine::Object::Destroy(doomed);
  EXPECT_EQ(handle.Get(), doomed);  // still there for the rest of the frame
  runtime.Frame();
  EXPECT_EQ(entries, (std::vector<std::string>{"d.Update", "d.LateUpdate", "d.OnDestroy"}));
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject* doomed = nullptr;
  LoadScene([&](Scene& s) { doomed = &s.CreateGameObject("doomed"); });
  const engine::ObjectHandle handle = doomed->handle();
  engine::Object::Destroy(doomed, 0.5f);
  runtime.RunFrames(29);
  EXPECT_NE(handle.Get(), nullptr);
  runtime.RunFrames(1);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButKeepsPersistentObjects) {
  GameObject* kept = nullptr;
  LoadScene([&](Scene& s) {
    if (kept == nullptr) {
      kept = &s.CreateGameObject("kept");
    }
    s.CreateGameObject("scenery");
  });
  runtime.scenes().DontDestroyOnLoad(*kept);
  const engine::ObjectHandle keptHandle = kept->handle();
  const engine::ObjectHandle sceneryHandle = runtime.scenes().activeScene().Find("scenery")->handle();
  runtime.scenes().LoadScene(1);
  EXPECT_NE(keptHandle.Get(), nullptr);
  EXPECT_EQ(sceneryHandle.Get(), nullptr);
  EXPECT_NE(runtime.scenes().activeScene().Find("scenery"), nullptr);
}

TEST_F(LifecycleTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
  LoadScene([](Scene& s) { s.CreateGameObject("x"); });
  const std::uint64_t before = runtime.scenes().loadsCompleted();
  class Loader : public Component {
   public:
    void Update() override { engine::SceneManager::Get().LoadScene(1); }
  };
  runtime.scenes().activeScene().CreateGameObject("loader").AddComponent<Loader>();
  runtime.Frame();
  EXPECT_EQ(runtime.scenes().loadsCompleted(), before + 1);
  EXPECT_FALSE(runtime.scenes().LoadScene(5));
}

TEST_F(LifecycleTest, AFailedBuildKeepsTheCurrentScene) {
  runtime.scenes().Configure(3, [](int index, Scene& s) {
    s.CreateGameObject("from " + std::to_string(index));
    return index != 2;
  });
  runtime.scenes().LoadScene(1);
  runtime.scenes().LoadScene(2);
  EXPECT_EQ(runtime.scenes().GetActiveSceneIndex(), 1);
  EXPECT_NE(runtime.scenes().activeScene().Find("from 1"), nullptr);
}

}  // namespace
