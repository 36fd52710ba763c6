// Creation, start, per-frame and after-frame steps across loaded, inactive, activated and instantiated objects,
// and the order of the per-frame steps: the scene lists only the components that step, and must keep them
// in creation order whatever is switched, also by a step during the pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Runtime;
using engine::Scene;

// Components write "label.hook" entries into one shared list, and the tests compare that list with
// the exact sequence they expect. The fixture points this variable at its own list for the length
// of a test, loads a scene through a builder function and runs frames by hand; tests usually clear
// the list between phases so that a comparison covers just the last one. The step-order fixture
// builds on this with a fixed row of objects, reduces the list to its per-frame steps and checks
// them after objects or components are switched between frames or in the middle of a pass.
std::vector<std::string>* journal = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  // The entry is written before the callback runs, so a component that switches itself off in its
  // callback still shows this step.
  void Update() override {
    Note("Update");
    if (onUpdate) {
      std::function<void()> once;
      // Swapping empties the member before the call, so the callback runs a single time, and the
      // function being executed stays alive in the local even if it assigns a new `onUpdate`.
      once.swap(onUpdate);
      once();
    }
  }
  void LateUpdate() override { Note("LateUpdate"); }
  // Runs once, inside the next per-frame step.
  std::function<void()> onUpdate;
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    if (journal != nullptr) {  // the fixture's runtime unloads after TearDown
      journal->push_back(label_ + "." + hook);
    }
  }
  std::string label_;
};

// A component with neither step, as most renderers are.
class Idle : public Component {};

// Spawns a recorded object during its first per-frame step.
class Spawner : public Component {
 public:
  // The two plain entries enclose the Instantiate call; an Awake entry between them proves that
  // the new object woke inside the call and not later in the frame.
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

  // The builder is copied into the configured function because later loads of the scene run it
  // again. Tests that capture locals by reference must therefore do their loading while those
  // locals exist.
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
    // The last argument creates the object inactive, so adding a component to it gives no
    // "b.Awake" in the list below.
    dormant = &s.CreateGameObject("b", nullptr, false);
    dormant->AddComponent<Recorder>("b");
    s.CreateGameObject("c").AddComponent<Recorder>("c");
  });
  EXPECT_EQ(entries, (std::vector<std::string>{"a.Awake", "c.Awake"}));

  entries.clear();
  runtime.Frame();
  // Steps are grouped by phase and not by object: both starts come first, then both updates, then
  // both after-frame steps.
  EXPECT_EQ(entries, (std::vector<std::string>{"a.Start", "c.Start", "a.Update", "c.Update", "a.LateUpdate",
                                               "c.LateUpdate"}));

  // An object loaded inactive wakes at its first activation and starts before its next per-frame step.
  entries.clear();
  dormant->SetActive(true);
  EXPECT_EQ(entries, (std::vector<std::string>{"b.Awake"}));
  entries.clear();
  runtime.Frame();
  // "b" woke last but steps between "a" and "c", because its place follows from when it was
  // created. The other two are not started a second time.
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
  // The spawner still steps in this frame, but its flag makes it return before writing anything.
  EXPECT_EQ(entries, (std::vector<std::string>{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(LifecycleTest, ChildrenOfAnInactiveParentStayAsleepUntilTheParentWakes) {
  GameObject* parent = nullptr;
  LoadScene([&](Scene& s) {
    parent = &s.CreateGameObject("parent", nullptr, false);
    s.CreateGameObject("kid", &parent->transform()).AddComponent<Recorder>("kid");
  });
  EXPECT_TRUE(entries.empty());
  // New objects carry the tag "Untagged", so the empty result comes from inactivity: the child is
  // switched on itself, yet counts as inactive under its parent.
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
  // "w2" has the right tag but was created inactive, so the search leaves it out.
  EXPECT_EQ(names, (std::vector<std::string>{"w1", "w3"}));
}

// Searches by tag go through the scene's list of tagged objects: it must follow every later change of a
// tag, destruction and move to the persistent scene, and keep the creation order.
TEST_F(LifecycleTest, FindByTagFollowsLaterTagsDestructionAndMovesInCreationOrder) {
  GameObject* objects[5] = {};
  LoadScene([&](Scene& s) {
    const char* const names[] = {"o0", "o1", "o2", "o3", "o4"};
    for (int i = 0; i < 5; ++i) {
      objects[i] = &s.CreateGameObject(names[i]);
    }
    objects[3]->SetTag("Waypoint");
  });
  Scene& scene = runtime.scenes().activeScene();
  // Joins the names with a space after each one, so a single string comparison checks both the
  // membership and the order of a search.
  const auto found = [&](std::string_view tag) {
    std::string names;
    for (GameObject* o : engine::Object::FindGameObjectsWithTag(tag)) {
      names.append(o->name()).append(" ");
    }
    return names;
  };
  // Tagged after o3 but created before it, so it must come first in the result; appending newly
  // tagged objects to the end of a list would give "o3 o1".
  objects[1]->SetTag("Waypoint");  // older than the tagged one
  objects[4]->SetTag("Waypoint");
  EXPECT_EQ(found("Waypoint"), "o1 o3 o4 ");
  objects[3]->SetTag("Enemy");
  EXPECT_EQ(found("Waypoint"), "o1 o4 ");
  EXPECT_EQ(scene.FindWithTag("Enemy"), objects[3]);
  objects[1]->SetTag("Untagged");
  EXPECT_EQ(found("Waypoint"), "o4 ");
  EXPECT_EQ(found("Untagged"), "o0 o1 o2 ");  // untagged objects are still found by the name of no tag
  engine::Object::Destroy(objects[4]);
  // Destroy takes effect when a frame ends, so the search is checked after one has run.
  runtime.Frame();
  EXPECT_EQ(found("Waypoint"), "");
  objects[0]->SetTag("Waypoint");
  engine::Object::DontDestroyOnLoad(*objects[0]);
  objects[2]->SetTag("Waypoint");
  // The scene's own search no longer sees o0, which has moved to the persistent scene, while the
  // search through Object covers both scenes.
  EXPECT_EQ(scene.FindGameObjectsWithTag("Waypoint"), std::vector<GameObject*>{objects[2]});
  EXPECT_EQ(found("Waypoint"), "o0 o2 ");  // the persistent scene first
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesGoStale) {
  GameObject* doomed = nullptr;
  LoadScene([&](Scene& s) {
    doomed = &s.CreateGameObject("doomed");
    doomed->AddComponent<Recorder>("d");
  });
  const engine::ObjectHandle handle = doomed->handle();
  // Gets the start step out of the way, so that the list compared below holds a plain frame
  // followed by the destruction.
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
  // At 1/60 s a frame, 29 frames make 0.483 s, just short of the delay; the thirtieth reaches 0.5
  // s and the object is gone when that frame ends.
  runtime.RunFrames(29);
  EXPECT_NE(handle.Get(), nullptr);
  runtime.RunFrames(1);
  EXPECT_EQ(handle.Get(), nullptr);
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneButKeepsPersistentObjects) {
  GameObject* kept = nullptr;
  LoadScene([&](Scene& s) {
    // The builder runs again at the second load. Without this check it would create a second
    // "kept" object, whose own creation and start steps would spoil the final comparison.
    if (kept == nullptr) {
      kept = &s.CreateGameObject("kept");
      kept->AddComponent<Recorder>("kept");
    }
    s.CreateGameObject("scenery");
  });
  runtime.Frame();
  runtime.scenes().DontDestroyOnLoad(*kept);
  const engine::ObjectHandle keptHandle = kept->handle();
  const engine::ObjectHandle sceneryHandle = runtime.scenes().activeScene().Find("scenery")->handle();
  runtime.scenes().LoadScene(1);
  EXPECT_NE(keptHandle.Get(), nullptr);
  // A handle is tied to one object and not to its name: it goes stale although the reloaded scene
  // has a new "scenery", as the next check shows.
  EXPECT_EQ(sceneryHandle.Get(), nullptr);
  EXPECT_NE(runtime.scenes().activeScene().Find("scenery"), nullptr);
  entries.clear();
  runtime.Frame();
  // The kept object goes through the load without waking or starting again.
  EXPECT_EQ(entries, (std::vector<std::string>{"kept.Update", "kept.LateUpdate"}));
}

TEST_F(LifecycleTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
  LoadScene([](Scene& s) { s.CreateGameObject("x"); });
  const std::uint64_t before = runtime.scenes().loadsCompleted();
  class Loader : public Component {
   public:
    void Update() override { engine::SceneManager::Get().LoadScene(1); }
  };
  // Added by hand and not by the builder, so the reloaded scene has no loader and the count rises
  // by exactly one.
  runtime.scenes().activeScene().CreateGameObject("loader").AddComponent<Loader>();
  runtime.Frame();
  EXPECT_EQ(runtime.scenes().loadsCompleted(), before + 1);
  // Two scenes are configured, so index 5 is out of range and the request is refused.
  EXPECT_FALSE(runtime.scenes().LoadScene(5));
}

TEST_F(LifecycleTest, AFailedBuildKeepsTheCurrentScene) {
  runtime.scenes().Configure(3, [](int index, Scene& s) {
    s.CreateGameObject("from " + std::to_string(index));
    // Scene 2 reports failure after it has already created an object, so the load must discard a
    // partly built scene and leave scene 1 in place.
    return index != 2;
  });
  runtime.scenes().LoadScene(1);
  runtime.scenes().LoadScene(2);
  EXPECT_EQ(runtime.scenes().GetActiveSceneIndex(), 1);
  EXPECT_NE(runtime.scenes().activeScene().Find("from 1"), nullptr);
}

// Adds a fixed row of recorders, addressed by letter, to the lifecycle fixture. The accessors are
// public because the case table's functions reach them through a StepOrderTest reference, which
// protected access would not allow from a derived test.
class StepOrderTest : public LifecycleTest {
 public:
  // The letter is an offset into the row: 'd' - 'a' = 3 is the fourth stepper. It must be one of
  // 'a' to 'e', and its object must not have been destroyed since the last LoadRow.
  GameObject& ObjectOf(char name) { return steppers[static_cast<std::size_t>(name - 'a')]->gameObject(); }
  Recorder& RecorderOf(char name) { return *steppers[static_cast<std::size_t>(name - 'a')]; }

 protected:
  // Objects "a" to "e", each with one stepper, and the inactive holder "shelf"; one frame has run.
  void LoadRow() {
    // Loading destroys the previous row, and the builder appends the new one. Without the clear,
    // 'a' would still lead to a recorder of the old scene.
    steppers.clear();
    LoadScene([this](Scene& s) {
      for (const char* name : {"a", "b", "c", "d", "e"}) {
        GameObject& o = s.CreateGameObject(name);
        o.AddComponent<Idle>();
        steppers.push_back(&o.AddComponent<Recorder>(name));
      }
      shelf = &s.CreateGameObject("shelf", nullptr, false);
    });
    runtime.Frame();
    entries.clear();
  }
  // Returns the labels that stepped since the list was last emptied, in order, and empties it, so
  // consecutive calls report separate frames.
  std::vector<std::string> Updates() {
    std::vector<std::string> updates;
    for (const std::string& e : entries) {
      // The leading dot keeps "c.LateUpdate" out. The suffix has 7 characters, so "c.Update" is
      // cut down to "c".
      if (e.ends_with(".Update")) {
        updates.push_back(e.substr(0, e.size() - 7));
      }
    }
    entries.clear();
    return updates;
  }
  std::vector<Recorder*> steppers;
  // An inactive parent: moving an object under it takes the object out of the stepping without
  // touching the object's own active flag.
  GameObject* shelf = nullptr;
};

TEST_F(StepOrderTest, SwitchedObjectsAndComponentsStepInCreationOrderAgain) {
  LoadRow();
  // Switched off and on again in an order other than their creation order.
  ObjectOf('d').SetActive(false);
  RecorderOf('b').SetEnabled(false);
  // The third way to stop a step, next to switching the object and switching the component; the
  // test undoes all three in a different order.
  ObjectOf('a').transform().SetParent(&shelf->transform(), false);
  runtime.Frame();
  EXPECT_EQ(Updates(), (std::vector<std::string>{"c", "e"}));
  ObjectOf('a').transform().SetParent(nullptr, false);
  ObjectOf('d').SetActive(true);
  RecorderOf('b').SetEnabled(true);
  shelf->SetActive(true);  // holds nothing now
  runtime.Frame();
  EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

// What `c` does during its own step (a frame after what was switched before), and which steps that pass
// and the next one run.
TEST_F(StepOrderTest, AStepSeesTheChangesMadeEarlierInThePass) {
  using Act = std::function<void(StepOrderTest&)>;
  struct Case {
    const char* what;
    // Applied between frames and followed by a full frame, so its effect has settled before `act`
    // runs.
    Act before;
    Act act;
    // Labels stepped in the pass during which `c` acts. Changes to components after `c` count at
    // once; one before it, such as a re-enabled "a", has been passed already and steps again from
    // the next pass.
    std::vector<std::string> thisPass;
    std::vector<std::string> nextPass;
  };
  const Act nothing = [](StepOrderTest&) {};
  const std::vector<Case> cases{
      {"disables a later one", nothing, [](StepOrderTest& t) { t.RecorderOf('d').SetEnabled(false); },
       {"a", "b", "c", "e"}, {"a", "b", "c", "e"}},
      {"switches a later object off", nothing, [](StepOrderTest& t) { t.ObjectOf('e').SetActive(false); },
       {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
      {"switches itself off", nothing, [](StepOrderTest& t) { t.ObjectOf('c').SetActive(false); },
       {"a", "b", "c", "d", "e"}, {"a", "b", "d", "e"}},
      {"re-enables a later one", [](StepOrderTest& t) { t.RecorderOf('e').SetEnabled(false); },
       [](StepOrderTest& t) { t.RecorderOf('e').SetEnabled(true); }, {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"switches a later object on", [](StepOrderTest& t) { t.ObjectOf('d').SetActive(false); },
       [](StepOrderTest& t) { t.ObjectOf('d').SetActive(true); }, {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"re-enables an earlier one", [](StepOrderTest& t) { t.RecorderOf('a').SetEnabled(false); },
       [](StepOrderTest& t) { t.RecorderOf('a').SetEnabled(true); }, {"b", "c", "d", "e"},
       {"a", "b", "c", "d", "e"}},
      {"switches a later object off and on again", nothing,
       [](StepOrderTest& t) {
         t.ObjectOf('d').SetActive(false);
         // Leaving and returning within one pass must neither lose the step of "d" nor run it
         // twice.
         t.ObjectOf('d').SetActive(true);
       },
       {"a", "b", "c", "d", "e"}, {"a", "b", "c", "d", "e"}},
      {"destroys a later object, which steps until the frame ends", nothing,
       [](StepOrderTest& t) { engine::Object::Destroy(&t.ObjectOf('d')); }, {"a", "b", "c", "d", "e"},
       {"a", "b", "c", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh row, since the one before may have disabled or destroyed part
    // of it.
    LoadRow();
    c.before(*this);
    runtime.Frame();
    entries.clear();
    // The callback empties itself when it runs, so the second frame below shows the lasting effect
    // of the change without repeating it.
    RecorderOf('c').onUpdate = [&c, this] { c.act(*this); };
    runtime.Frame();
    EXPECT_EQ(Updates(), c.thisPass);
    runtime.Frame();
    EXPECT_EQ(Updates(), c.nextPass);
  }
}

TEST_F(StepOrderTest, OnlyComponentsThatStepAreListed) {
  LoadRow();
  Scene& scene = runtime.scenes().activeScene();
  // The idle components dropped out after their first frame.
  EXPECT_EQ(scene.SteppingCount(), 5u);
  for (char name : {'a', 'b', 'c'}) {
    ObjectOf(name).transform().SetParent(&shelf->transform(), false);
  }
  RecorderOf('d').SetEnabled(false);
  // Three objects under the inactive shelf and one disabled component leave 5 - 3 - 1 = 1, and the
  // count drops without a frame being run.
  EXPECT_EQ(scene.SteppingCount(), 1u);
  engine::Object::Destroy(&ObjectOf('e'));
  runtime.Frame();
  // The destroyed object still steps in the frame that ends it, and leaves the list afterwards.
  EXPECT_EQ(Updates(), std::vector<std::string>{"e"});
  EXPECT_EQ(scene.SteppingCount(), 0u);
  shelf->SetActive(true);
  // Waking the shelf brings back its three recorders at once. The idle components on the same
  // objects stay out, or the count would be 6.
  EXPECT_EQ(scene.SteppingCount(), 3u);
  runtime.Frame();
  EXPECT_EQ(Updates(), (std::vector<std::string>{"a", "b", "c"}));
}

}  // namespace
