// The scene's pooler: what each kind of scene preloads, where indicators live, and the pool emptied per scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Scene;

// Builds small scenes from a shape, a number of tagged heroes and an optional tagged canvas, and
// checks what the pooler in them preloads into the shared object pool. Load registers a builder
// and then loads the scene; the builder fills in the pooler's templates and leaves pointers to the
// pooler and canvas in the fixture. The tests then compare pool counts, parents and the static
// Instance, also across a second load and an unload. A test must call Load before it uses either
// pointer.
struct SceneShape {
  int heroes = 0;
  bool locatorCanvas = false;
};

// Has no build step: a name is enough here, because the pool's key is made from the template's
// name and identity.
engine::Prefab Named(const char* name) {
  engine::Prefab prefab;
  prefab.name = name;
  return prefab;
}

class ObjectsPoolerTest : public ::testing::Test {
 protected:
  void SetUp() override { ObjectsPool::Clear(); }
  void TearDown() override { ObjectsPool::Clear(); }

  // Loads a scene of the given shape; objects are built before any creation step, as content is.
  void Load(SceneShape shape) {
    // The builder runs during LoadScene below, which is when pooler and canvas get their values.
    runtime.scenes().Configure(1, [this, shape](int, Scene& scene) {
      for (int i = 0; i < shape.heroes; ++i) {
        // The tag is what makes an object count as a hero; the numbered name is just for telling
        // them apart.
        scene.CreateGameObject("Hero " + std::to_string(i)).SetTag(ObjectsPooler::kPlayerTag);
      }
      if (shape.locatorCanvas) {
        // Set only when the shape asks for a canvas. After a later load without one the pointer
        // keeps its old value, so it is of use only after a Load with locatorCanvas.
        canvas = &scene.CreateGameObject("Canvas");
        canvas->SetTag(ObjectsPooler::kPlayerLocatorsTag);
      }
      GameObject& holder = scene.CreateGameObject("ObjectsPooler");
      ObjectsPooler& p = holder.AddComponent<ObjectsPooler>();
      // The templates are made anew on each load, so their identities, and with them the pool
      // keys, differ from scene to scene even though the names repeat.
      p.heroWizardBoltTemplate = Named("HeroBolt");
      p.enemyWizardBoltTemplate = Named("EnemyBolt");
      p.heroThiefDaggerTemplate = Named("HeroDagger");
      p.enemyThiefDaggerTemplate = Named("EnemyDagger");
      p.playerLocatorTemplate = Named("PlayerLocator");
      p.audioClipTempTemplate = Named("AudioClipTemp");
      pooler = &p;
      return true;
    });
    runtime.scenes().LoadScene(0);
  }

  // Takes the template rather than a name, since the key also contains its identity.
  std::size_t Pooled(const engine::Prefab& t) {
    return ObjectsPool::PooledCount(ObjectsPool::GenerateTemplateInstancesName(t));
  }

  engine::Runtime runtime;
  ObjectsPooler* pooler = nullptr;
  GameObject* canvas = nullptr;
};

TEST_F(ObjectsPoolerTest, SceneWithoutHeroesPoolsOnlyThreeAudioEmitters) {
  Load({});
  EXPECT_EQ(ObjectsPooler::Instance, pooler);
  EXPECT_EQ(pooler->canvasTransform, nullptr);
  EXPECT_EQ(Pooled(pooler->audioClipTempTemplate), 3u);
  for (const engine::Prefab* t :
       {&pooler->heroWizardBoltTemplate, &pooler->enemyWizardBoltTemplate, &pooler->heroThiefDaggerTemplate,
        &pooler->enemyThiefDaggerTemplate, &pooler->playerLocatorTemplate}) {
    EXPECT_EQ(Pooled(*t), 0u) << t->name;
  }
  // Just the three audio emitters hang under the pooler, which also rules out stray objects filed
  // under some other key.
  EXPECT_EQ(pooler->gameObject().ChildCount(), 3u);
}

TEST_F(ObjectsPoolerTest, LevelPreloadsOneProjectileOfEachKindAndAnIndicatorPerHero) {
  Load({3, true});
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(pooler->canvasTransform, &canvas->transform());
  for (const engine::Prefab* t : {&pooler->heroWizardBoltTemplate, &pooler->enemyWizardBoltTemplate,
                                  &pooler->heroThiefDaggerTemplate, &pooler->enemyThiefDaggerTemplate}) {
    // One of each kind although there are three heroes: the projectile stock does not grow with
    // their number, while the indicators do.
    EXPECT_EQ(Pooled(*t), 1u) << t->name;
  }
  EXPECT_EQ(Pooled(pooler->playerLocatorTemplate), 3u);
  EXPECT_EQ(Pooled(pooler->audioClipTempTemplate), 3u);
  // Projectiles and emitters under the pooler, indicators under the canvas.
  EXPECT_EQ(pooler->gameObject().ChildCount(), 4u + 3u);
  EXPECT_EQ(canvas->ChildCount(), 3u);
}

TEST_F(ObjectsPoolerTest, GettersHandOutActiveObjectsUnderTheirParents) {
  Load({1, true});
  struct Case {
    const char* what;
    std::function<GameObject&()> get;
    const engine::Transform* parent;
  };
  const engine::Transform* own = &pooler->transform();
  // The lambdas name their return type because a deduced one would drop the reference and return a
  // GameObject by value.
  const Case cases[] = {
      {"hero bolt", [&]() -> GameObject& { return pooler->GetHeroWizardBolt(); }, own},
      {"enemy bolt", [&]() -> GameObject& { return pooler->GetEnemyWizardBolt(); }, own},
      {"hero dagger", [&]() -> GameObject& { return pooler->GetHeroThiefDagger(); }, own},
      {"enemy dagger", [&]() -> GameObject& { return pooler->GetEnemyThiefDagger(); }, own},
      {"indicator", [&]() -> GameObject& { return pooler->GetPlayerLocator(); }, &canvas->transform()},
      {"emitter", [&]() -> GameObject& { return pooler->GetAudioClipTemp(); }, own},
  };
  // With one hero the stock holds at least one object of each kind, so a single call per getter
  // must leave this number unchanged.
  const std::size_t objects = runtime.scenes().activeScene().objects().size();
  for (const Case& c : cases) {
    GameObject& object = c.get();
    EXPECT_TRUE(object.activeSelf()) << c.what;
    EXPECT_EQ(object.transform().parent(), c.parent) << c.what;
  }
  // Each came from the preloaded stock.
  EXPECT_EQ(runtime.scenes().activeScene().objects().size(), objects);
}

TEST_F(ObjectsPoolerTest, IndicatorWithoutACanvasHasNoParent) {
  Load({2, false});
  EXPECT_EQ(pooler->canvasTransform, nullptr);
  EXPECT_EQ(Pooled(pooler->playerLocatorTemplate), 2u);
  for (int i = 0; i < 3; ++i) {  // two preloaded, then one made on demand
    // The third pass finds the stock empty, so it covers the newly made indicator as well as the
    // two preloaded ones.
    EXPECT_EQ(pooler->GetPlayerLocator().transform().parent(), nullptr);
  }
}

TEST_F(ObjectsPoolerTest, EachNewSceneStartsFromAnEmptyPool) {
  Load({1, false});
  ObjectsPooler* first = pooler;
  // An object kept across scene loads and filed in the pool must not survive into the next scene's pool.
  GameObject& kept = runtime.scenes().activeScene().CreateGameObject("Keepsake");
  // Keeps the object alive through the second load. Its count can then drop to 0 only because the
  // pool was emptied, not because a destroyed entry is left out of the count.
  engine::Object::DontDestroyOnLoad(kept);
  ObjectsPool::AddInstance(kept);
  // The key is worked out while the first pooler still exists; after the second load that pointer
  // serves for comparison alone.
  const std::string oldEmitterKey = ObjectsPool::GenerateTemplateInstancesName(first->audioClipTempTemplate);
  ASSERT_EQ(ObjectsPool::PooledCount("Keepsake"), 1u);

  Load({});
  EXPECT_NE(pooler, first);
  EXPECT_EQ(ObjectsPooler::Instance, pooler);
  EXPECT_EQ(ObjectsPool::PooledCount("Keepsake"), 0u);
  EXPECT_EQ(ObjectsPool::PooledCount(oldEmitterKey), 0u);
  // Exactly three, not six: the new scene's stock is filled after the pool was emptied and holds
  // nothing from the old one.
  EXPECT_EQ(Pooled(pooler->audioClipTempTemplate), 3u);
}

TEST_F(ObjectsPoolerTest, InstanceIsClearedWithItsScene) {
  Load({});
  ASSERT_EQ(ObjectsPooler::Instance, pooler);
  runtime.scenes().UnloadAll();
  // The static pointer must not outlast the pooler it points to, or later code would reach a
  // destroyed component.
  EXPECT_EQ(ObjectsPooler::Instance, nullptr);
}

}  // namespace
}  // namespace game
