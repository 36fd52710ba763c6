// What a frame draws: only enabled renderers on live, active objects; opaque meshes apart from blended
// items ordered far to near; particles and light glows; unknown names drawn as the placeholder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::GameObject;
using engine::Vector3;

// Fills a scene with objects, lets RenderList::Gather collect what a frame would draw, and
// inspects the opaque and blended lists. The fixture registers a cube mesh and a dot sprite under
// test names and keeps their indices to compare with the draw items. Make places an object in the
// active scene, and the tests add components to it. Gather must run before the lists are read, and
// Sort after it where the order matters. The view matrix is the identity throughout, so an
// object's z serves directly as its depth.
class RenderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::MeshBuilder b;
    b.Box(Vector3(0.0f), Vector3(1.0f));
    cube_ = engine::MeshLibrary::Get().Register("test.cube", b.Build());
    engine::Sprite sprite;
    sprite.image.Resize(2, 2);
    // Width and height differ so that a mix-up of the two shows in the tests.
    sprite.size = engine::Vector2(2.0f, 3.0f);
    dot_ = engine::SpriteLibrary::Get().Register("test.dot", sprite);
  }

  // The scene creates the object and the reference points into it; the position is set in world
  // space through the transform.
  GameObject& Make(const std::string& name, const Vector3& at) {
    GameObject& o = runtime_.scenes().activeScene().CreateGameObject(name);
    o.transform().SetPosition(at);
    return o;
  }

  // The test framework builds a new fixture for each test, so every test starts with its own
  // runtime and an empty list.
  engine::Runtime runtime_;
  engine::RenderList list_;
  int cube_ = 0;
  int dot_ = 0;
};

TEST_F(RenderListTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
  // The one object that should be drawn. Each object after it is left out for a different reason.
  Make("shown", Vector3(0.0f)).AddComponent<engine::MeshRenderer>("test.cube", Color{});
  Make("hidden", Vector3(0.0f)).AddComponent<engine::MeshRenderer>("test.cube", Color{}).gameObject().SetActive(false);
  GameObject& parentOff = Make("parent", Vector3(0.0f));
  // The child itself stays active; it must disappear because its parent is switched off.
  GameObject& child = runtime_.scenes().activeScene().CreateGameObject("child", &parentOff.transform());
  child.AddComponent<engine::MeshRenderer>("test.cube", Color{});
  parentOff.SetActive(false);
  Make("disabled", Vector3(0.0f)).AddComponent<engine::MeshRenderer>("test.cube", Color{}).SetEnabled(false);
  // With alpha 0 there is nothing to see, so the mesh belongs in neither list.
  Make("invisible", Vector3(0.0f)).AddComponent<engine::MeshRenderer>("test.cube", Color{1.0f, 1.0f, 1.0f, 0.0f});
  GameObject& doomed = Make("doomed", Vector3(0.0f));
  doomed.AddComponent<engine::MeshRenderer>("test.cube", Color{});
  // No frame runs between this call and Gather, so a destroyed object has to be skipped at once.
  runtime_.scenes().activeScene().Destroy(doomed);

  list_.Gather(runtime_.scenes().activeScene(), engine::Matrix4(1.0f));
  ASSERT_EQ(list_.opaque().size(), 1u);
  EXPECT_EQ(list_.opaque()[0].asset, cube_);
  EXPECT_TRUE(list_.blended().empty());
}

TEST_F(RenderListTest, TranslucentThingsAreDrawnFromFarToNear) {
  // The objects are created in the order near, far, middle, so the expected order can only come
  // from Sort.
  Make("near sprite", Vector3(0.0f, 0.0f, 1.0f)).AddComponent<engine::SpriteRenderer>("test.dot", Color{});
  // An alpha of 0.5 moves a mesh from the opaque list to the blended one, where it is sorted
  // together with the sprites.
  Make("far glass", Vector3(0.0f, 0.0f, 9.0f)).AddComponent<engine::MeshRenderer>("test.cube", Color{1, 1, 1, 0.5f});
  Make("middle sprite", Vector3(0.0f, 0.0f, 4.0f)).AddComponent<engine::SpriteRenderer>("test.dot", Color{});
  // Its depth of 5 lies between the others, yet it must not turn up among them.
  Make("solid", Vector3(0.0f, 0.0f, 5.0f)).AddComponent<engine::MeshRenderer>("test.cube", Color{});

  list_.Gather(runtime_.scenes().activeScene(), engine::Matrix4(1.0f));
  list_.Sort();
  ASSERT_EQ(list_.opaque().size(), 1u);
  ASSERT_EQ(list_.blended().size(), 3u);
  EXPECT_EQ(list_.blended()[0].kind, DrawItem::Kind::Mesh);
  EXPECT_FLOAT_EQ(list_.blended()[0].depth, 9.0f);
  EXPECT_FLOAT_EQ(list_.blended()[1].depth, 4.0f);
  EXPECT_FLOAT_EQ(list_.blended()[2].depth, 1.0f);
  // A flat sprite's quad is scaled to the sprite's size in x and z.
  EXPECT_FLOAT_EQ(list_.blended()[2].model[0].x, 2.0f);
  EXPECT_FLOAT_EQ(list_.blended()[2].model[2].z, 3.0f);
}

// Ties keep the order the scene gave them (two sprites at one depth must not swap from frame to frame), and
// a depth that is not a number neither breaks the order nor the sort.
TEST_F(RenderListTest, EqualDepthsAndEqualMeshesKeepTheSceneOrder) {
  // Every third sprite is at depth 2 and the rest at 6, which makes 14 and 26 ties. Alpha rises
  // with creation order, from 0.01 to 0.40, and so marks each sprite's place in the scene. The
  // cubes do the same with red, while their depths fall from 40 to 1: sorting them near to far
  // would reverse them.
  for (int i = 0; i < 40; ++i) {
    const float depth = i % 3 == 0 ? 2.0f : 6.0f;
    Make("sprite " + std::to_string(i), Vector3(0.0f, 0.0f, depth))
        .AddComponent<engine::SpriteRenderer>("test.dot", Color{1.0f, 1.0f, 1.0f, 0.01f * static_cast<float>(i + 1)});
    Make("cube " + std::to_string(i), Vector3(0.0f, 0.0f, static_cast<float>(40 - i)))
        .AddComponent<engine::MeshRenderer>("test.cube", Color{0.01f * static_cast<float>(i + 1), 1.0f, 1.0f, 1.0f});
  }
  // Comparisons with NaN are false, which breaks the ordering that a standard sort requires, so
  // such a depth must be replaced before sorting.
  Make("lost", Vector3(0.0f, 0.0f, std::nanf(""))).AddComponent<engine::SpriteRenderer>("test.dot", Color{});
  list_.Gather(runtime_.scenes().activeScene(), engine::Matrix4(1.0f));
  list_.Sort();
  // The sprite without a usable depth is kept: 40 + 1 items.
  ASSERT_EQ(list_.blended().size(), 41u);
  ASSERT_EQ(list_.opaque().size(), 40u);
  float lastAlpha = 0.0f;
  for (std::size_t i = 0; i < list_.blended().size(); ++i) {
    const DrawItem& item = list_.blended()[i];
    // Only neighbours at equal depth are compared, because alpha says nothing about order between
    // different depths.
    if (i > 0 && item.depth == list_.blended()[i - 1].depth) {
      EXPECT_GT(item.color.a, lastAlpha) << "item " << i;
    }
    EXPECT_FALSE(std::isnan(item.depth));
    lastAlpha = item.color.a;
  }
  EXPECT_FLOAT_EQ(list_.blended().front().depth, 6.0f);
  for (std::size_t i = 1; i < list_.opaque().size(); ++i) {
    // Rising red means that the cubes are still in the order they were created.
    EXPECT_GT(list_.opaque()[i].color.r, list_.opaque()[i - 1].color.r) << "cube " << i;
  }
}

TEST_F(RenderListTest, BillboardsTakeTheSpriteSizeTimesTheObjectScale) {
  GameObject& o = Make("icon", Vector3(1.0f, 2.0f, 3.0f));
  o.transform().SetLocalScale(Vector3(0.5f));
  // Set after the component was added; Gather has to read the current value.
  o.AddComponent<engine::SpriteRenderer>("test.dot", Color{}).billboard = true;
  list_.Gather(runtime_.scenes().activeScene(), engine::Matrix4(1.0f));
  ASSERT_EQ(list_.blended().size(), 1u);
  const DrawItem& item = list_.blended()[0];
  EXPECT_EQ(item.kind, DrawItem::Kind::Billboard);
  // Half of the sprite's 2 x 3. A billboard carries its size in a field of its own, whereas a flat
  // sprite has it in the model matrix.
  EXPECT_EQ(item.billboardSize, engine::Vector2(1.0f, 1.5f));
  // The fourth column of the matrix holds the translation, which is the object's position
  // unaffected by its scale.
  EXPECT_EQ(Vector3(item.model[3]), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(RenderListTest, UnknownNamesBecomeThePlaceholderReportedOnce) {
  // The libraries remember which names they have reported, so these two names must not be looked
  // up by another test in the same process; the warnings would already be spent.
  Make("mystery", Vector3(0.0f)).AddComponent<engine::MeshRenderer>("no.such.mesh", Color{});
  Make("mystery sprite", Vector3(0.0f)).AddComponent<engine::SpriteRenderer>("no.such.sprite", Color{});
  engine::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    // Emptied before each round, so the list holds one frame's items at the end and not three.
    list_.Clear();
    list_.Gather(runtime_.scenes().activeScene(), engine::Matrix4(1.0f));
  }
  ASSERT_EQ(list_.opaque().size(), 1u);
  EXPECT_EQ(list_.opaque()[0].asset, engine::AssetLibrary<engine::Mesh>::kFallback);
  EXPECT_EQ(list_.blended()[0].asset, engine::AssetLibrary<engine::Sprite>::kFallback);
  // One warning for the mesh and one for the sprite, although each name was looked up in three
  // frames.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.ContainsSubstring("no.such.mesh"));
  EXPECT_TRUE(log.ContainsSubstring("no.such.sprite"));
}

TEST_F(RenderListTest, LiveParticlesAndLightsAddGlowingBillboards) {
  GameObject& fx = Make("sparks", Vector3(0.0f));
  auto& effect = fx.AddComponent<engine::ParticleSystem>();
  // Neither automatic start nor a steady rate may add particles, so the count is exactly what Emit
  // creates.
  effect.playOnAwake = false;
  effect.rateOverTime = 0.0f;
  effect.startSpeed = engine::ParticleSystem::Range(0.0f);
  effect.Emit(3);
  GameObject& lamp = Make("lamp", Vector3(0.0f, 1.0f, 0.0f));
  lamp.AddComponent<engine::Light>(Color{1.0f, 0.5f, 0.0f, 1.0f}, 1.0f, 2.0f);
  // An intensity of 0 gives no light, so this lamp must not get a glow.
  Make("dark lamp", Vector3(0.0f)).AddComponent<engine::Light>(Color{}, 0.0f, 2.0f);

  list_.Gather(runtime_.scenes().activeScene(), engine::Matrix4(1.0f));
  int particles = 0;
  int glows = 0;
  for (const DrawItem& item : list_.blended()) {
    EXPECT_EQ(item.kind, DrawItem::Kind::Billboard);
    // Both kinds arrive as billboards in one list. Glows are told apart by additive blending, so
    // the loop does not depend on the order and Sort is not needed.
    if (item.additive) {
      ++glows;
      EXPECT_EQ(item.asset, engine::SpriteLibrary::Get().IndexOf(engine::SpriteLibrary::kGlow));
      // The lamp's range of 2 sets the size of its glow.
      EXPECT_FLOAT_EQ(item.billboardSize.x, 2.0f * engine::RenderList::kGlowSizePerRange);
    } else {
      ++particles;
      EXPECT_EQ(item.asset, engine::SpriteLibrary::Get().IndexOf(engine::SpriteLibrary::kParticle));
    }
  }
  EXPECT_EQ(particles, 3);
  // There are two lights in the scene, but only the lit one counts.
  EXPECT_EQ(glows, 1);
}

}  // namespace
