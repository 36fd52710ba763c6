// The object pool: keys per template, first-in first-out reuse, preloading, forgetting and stale entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vector3Utils.h"
#include "engine/scene/Transform.h"
#include "game/support/ObjectsPool.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Prefab;
using engine::Vector3;

// Counts how many times a pooled object was created, so a test can tell a reused object from a new one.
int creations = 0;
// Exercises the pool through its static calls, with a real runtime and one scene holding the
// objects. Objects go out through GetInstance, come back through AddInstance and wait in a list
// chosen by their name. Each object built from a test template carries a component that raises a
// shared counter on Awake, so a test can tell reuse from creation even when the objects look
// alike. Both the lists and the counter outlive a single test, so the fixture resets them around
// each one.
class CreationCounter : public engine::Component {
 public:
  void Awake() override { ++creations; }
};

// Each call makes a template with an identity of its own, even when the name repeats. The build
// step adds the counter, so each object made from the template is counted once.
Prefab MakeTemplate(const std::string& name, Vector3 position = Vector3(0.0f)) {
  Prefab prefab;
  prefab.name = name;
  prefab.position = position;
  prefab.build = [](GameObject& o) { o.AddComponent<CreationCounter>(); };
  return prefab;
}

class ObjectsPoolTest : public ::testing::Test {
 protected:
  ObjectsPoolTest() {
    // The scene's builder adds nothing, so the objects a test finds are those it made itself or
    // through the pool.
    runtime.scenes().Configure(1, [](int, engine::Scene&) { return true; });
    runtime.scenes().LoadScene(0);
  }
  void SetUp() override {
    ObjectsPool::Clear();
    creations = 0;
  }
  // Runs before the fixture's runtime is destroyed, so the lists are emptied while the objects in
  // them still exist.
  void TearDown() override { ObjectsPool::Clear(); }

  engine::Scene& scene() { return runtime.scenes().activeScene(); }
  // Counts inactive objects too, which lets a test see preloaded ones.
  std::size_t ObjectCount() { return scene().objects().size(); }

  engine::Runtime runtime;
  Prefab bolt = MakeTemplate("Bolt", Vector3(1.0f, 2.0f, 3.0f));
};

TEST_F(ObjectsPoolTest, KeyIsNameIdentityAndPoolEndingWithoutSeparators) {
  const std::string expected = "Bolt" + std::to_string(bolt.GetInstanceID()) + "(Pool)";
  // With an identity of 12, for example, the key would read "Bolt12(Pool)".
  EXPECT_EQ(ObjectsPool::GenerateTemplateInstancesName(bolt), expected);
  // A copy of the template value is the same template.
  const Prefab copy = bolt;
  EXPECT_EQ(ObjectsPool::GenerateTemplateInstancesName(copy), expected);
}

TEST_F(ObjectsPoolTest, EmptyPoolCreatesAnActiveObjectThatComesBackOnReturn) {
  GameObject& first = ObjectsPool::GetInstance(bolt, nullptr);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_EQ(first.name(), ObjectsPool::GenerateTemplateInstancesName(bolt));
  EXPECT_TRUE(engine::Vector3Utils::Equal(first.transform().position(), Vector3(1.0f, 2.0f, 3.0f)));
  EXPECT_EQ(creations, 1);

  // Moved away from the template's position, so that the check after reuse can tell a kept
  // position from a reset one.
  first.transform().SetPosition(Vector3(7.0f, 0.0f, 7.0f));
  ObjectsPool::AddInstance(first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_EQ(ObjectsPool::PooledCount(first.name()), 1u);

  GameObject& again = ObjectsPool::GetInstance(bolt, nullptr);
  EXPECT_EQ(&again, &first);
  EXPECT_TRUE(again.activeSelf());
  EXPECT_EQ(creations, 1);
  // A reused object stands where it was handed back; placing it is the caller's job.
  EXPECT_TRUE(engine::Vector3Utils::Equal(again.transform().position(), Vector3(7.0f, 0.0f, 7.0f)));
  EXPECT_EQ(ObjectsPool::PooledCount(first.name()), 0u);
}

TEST_F(ObjectsPoolTest, ObjectsComeBackInTheOrderTheyWereReturned) {
  GameObject& a = ObjectsPool::GetInstance(bolt, nullptr);
  GameObject& b = ObjectsPool::GetInstance(bolt, nullptr);
  GameObject& c = ObjectsPool::GetInstance(bolt, nullptr);
  // Returned as b, c, a, which differs from the order of creation and, read backwards, from
  // last-in first-out; only a queue gives the result expected below.
  ObjectsPool::AddInstance(b);
  ObjectsPool::AddInstance(c);
  ObjectsPool::AddInstance(a);
  EXPECT_EQ(&ObjectsPool::GetInstance(bolt, nullptr), &b);
  EXPECT_EQ(&ObjectsPool::GetInstance(bolt, nullptr), &c);
  EXPECT_EQ(&ObjectsPool::GetInstance(bolt, nullptr), &a);
  EXPECT_EQ(creations, 3);
}

TEST_F(ObjectsPoolTest, TemplatesSharingANameKeepSeparateLists) {
  const Prefab otherBolt = MakeTemplate("Bolt");
  ASSERT_NE(ObjectsPool::GenerateTemplateInstancesName(bolt), ObjectsPool::GenerateTemplateInstancesName(otherBolt));

  GameObject& mine = ObjectsPool::GetInstance(bolt, nullptr);
  ObjectsPool::AddInstance(mine);
  // At this point the one waiting object belongs to the other template of the same name, so a
  // lookup by plain name would wrongly hand it out.
  GameObject& theirs = ObjectsPool::GetInstance(otherBolt, nullptr);
  EXPECT_NE(&theirs, &mine);
  EXPECT_EQ(creations, 2);
  EXPECT_EQ(&ObjectsPool::GetInstance(bolt, nullptr), &mine);
}

TEST_F(ObjectsPoolTest, AnObjectIsFiledUnderItsCurrentName) {
  const std::string key = ObjectsPool::GenerateTemplateInstancesName(bolt);

  // Renamed after it was handed out: it no longer comes home to its template.
  GameObject& renamed = ObjectsPool::GetInstance(bolt, nullptr);
  // AddInstance files by the name the object has at that moment, so renaming a borrowed object
  // sends it to another list.
  renamed.SetName("Spent bolt");
  ObjectsPool::AddInstance(renamed);
  EXPECT_EQ(ObjectsPool::PooledCount("Spent bolt"), 1u);
  EXPECT_EQ(ObjectsPool::PooledCount(key), 0u);
  // The list under the template's key is empty here, so a new object is made.
  EXPECT_NE(&ObjectsPool::GetInstance(bolt, nullptr), &renamed);

  // Any object carrying a template's key joins that template's list, whoever made it.
  GameObject& stranger = scene().CreateGameObject(key);
  ObjectsPool::AddInstance(stranger);
  EXPECT_FALSE(stranger.activeSelf());
  EXPECT_EQ(&ObjectsPool::GetInstance(bolt, nullptr), &stranger);
}

TEST_F(ObjectsPoolTest, PreloadCreatesThatManyInactiveObjectsUnderTheParent) {
  GameObject& holder = scene().CreateGameObject("Holder");
  // Moves the parent off the origin so that world and local positions differ: a child at world x =
  // 1 under a parent at x = 5 has local x = -4.
  holder.transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  const std::string key = ObjectsPool::GenerateTemplateInstancesName(bolt);

  struct Case {
    int number;
    std::size_t expected;
  };
  std::size_t pooled = 0;
  // Zero and negative numbers create nothing. Preloading adds to the stock instead of topping it
  // up to a number, so the total runs 0, 0, 3, 4.
  for (const Case c : {Case{0, 0}, Case{-2, 0}, Case{3, 3}, Case{1, 1}}) {
    const std::size_t objectsBefore = ObjectCount();
    ObjectsPool::PreLoadInstances(bolt, c.number, &holder.transform());
    pooled += c.expected;
    EXPECT_EQ(ObjectCount() - objectsBefore, c.expected) << "number " << c.number;
    EXPECT_EQ(ObjectsPool::PooledCount(key), pooled) << "number " << c.number;
  }
  ASSERT_EQ(holder.ChildCount(), 4u);
  for (std::size_t i = 0; i < holder.ChildCount(); ++i) {
    const GameObject& child = holder.ChildObject(i);
    EXPECT_FALSE(child.activeSelf());
    EXPECT_EQ(child.name(), key);
    // Placed under the parent keeping the template's world position.
    EXPECT_TRUE(engine::Vector3Utils::Equal(child.transform().position(), Vector3(1.0f, 2.0f, 3.0f)));
  }

  // Preloaded objects are handed out before any new one is made.
  const int made = creations;
  // Four calls use up exactly the four preloaded objects; a fifth would create one.
  for (int i = 0; i < 4; ++i) {
    // Passing nullptr does not detach a reused object: it stays under the parent it was preloaded
    // with.
    EXPECT_EQ(ObjectsPool::GetInstance(bolt, nullptr).transform().parent(), &holder.transform());
  }
  EXPECT_EQ(creations, made);
}

TEST_F(ObjectsPoolTest, WithoutParentPreloadedObjectsAreRoots) {
  ObjectsPool::PreLoadInstances(bolt, 2, nullptr);
  // The scene holds just the preloaded objects, so checking all of them is enough.
  for (const auto& object : scene().objects()) {
    EXPECT_EQ(object->transform().parent(), nullptr);
  }
  EXPECT_EQ(ObjectsPool::PooledCount(ObjectsPool::GenerateTemplateInstancesName(bolt)), 2u);
}

TEST_F(ObjectsPoolTest, GetInstanceWithParentKeepsTheWorldPose) {
  GameObject& holder = scene().CreateGameObject("Holder");
  holder.transform().SetPosition(Vector3(-4.0f, 1.0f, 2.0f));
  GameObject& object = ObjectsPool::GetInstance(bolt, &holder.transform());
  EXPECT_EQ(object.transform().parent(), &holder.transform());
  // The parent stands at (-4, 1, 2), so keeping the world position means a local offset of (5, 1,
  // 1). Treating the template's position as local would give (-3, 3, 5) instead.
  EXPECT_TRUE(engine::Vector3Utils::Equal(object.transform().position(), Vector3(1.0f, 2.0f, 3.0f)));
}

TEST_F(ObjectsPoolTest, ClearForgetsTheListsButLeavesTheObjectsAlone) {
  ObjectsPool::PreLoadInstances(bolt, 2, nullptr);
  const std::size_t objectsBefore = ObjectCount();
  ObjectsPool::Clear();
  EXPECT_EQ(ObjectsPool::PooledCount(ObjectsPool::GenerateTemplateInstancesName(bolt)), 0u);
  EXPECT_EQ(ObjectCount(), objectsBefore);
  for (const auto& object : scene().objects()) {
    EXPECT_FALSE(object->activeSelf());
  }
  GameObject& fresh = ObjectsPool::GetInstance(bolt, nullptr);
  // The two preloaded objects are still in the scene but no longer known to the pool, so the
  // request has to create a third.
  EXPECT_EQ(ObjectCount(), objectsBefore + 1);
  EXPECT_TRUE(fresh.activeSelf());
}

TEST_F(ObjectsPoolTest, AnObjectDestroyedWhileFiledIsNeverHandedOut) {
  GameObject& doomed = ObjectsPool::GetInstance(bolt, nullptr);
  GameObject& survivor = ObjectsPool::GetInstance(bolt, nullptr);
  // The doomed object is filed first and would be next in line, so the pool has to step over its
  // entry to reach the survivor.
  ObjectsPool::AddInstance(doomed);
  ObjectsPool::AddInstance(survivor);
  engine::Object::Destroy(&doomed);
  EXPECT_EQ(ObjectsPool::PooledCount(survivor.name()), 1u);  // marked for destruction: no longer counted
  // Lets a frame pass after the mark, so the pool is asked once the destruction has had its turn;
  // the doomed reference is not used after this.
  runtime.Frame();
  EXPECT_EQ(&ObjectsPool::GetInstance(bolt, nullptr), &survivor);
  EXPECT_EQ(creations, 2);
  // The list is empty now that the survivor is out and the doomed entry is gone, so this is the
  // third creation.
  GameObject& replacement = ObjectsPool::GetInstance(bolt, nullptr);
  EXPECT_EQ(creations, 3);
  EXPECT_TRUE(replacement.activeSelf());
}

}  // namespace
}  // namespace game
