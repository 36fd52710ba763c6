// A rendered frame gathers and orders its draws without touching the heap once its lists have grown to
// the scene: the order of many blended sprites and many meshes is made in place.
#include <gtest/gtest.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderList.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace {

// Fills a scene with 200 objects, each carrying a mesh and a sprite, and gathers and sorts its
// draws once so that the lists reach their full size. It then clears, gathers and sorts three more
// times and expects this thread's allocation count not to move.
TEST(DrawListAllocationTest, GatheringAndSortingASteadySceneAllocatesNothing) {
  engine::Runtime runtime;
  engine::MeshBuilder box;
  box.Box(engine::Vector3(0.0f), engine::Vector3(1.0f));
  engine::MeshLibrary::Get().Register("alloc.cube", box.Build());
  engine::MeshLibrary::Get().Register("alloc.other", box.Build());
  engine::Sprite sprite;
  sprite.image.Resize(2, 2);
  engine::SpriteLibrary::Get().Register("alloc.dot", sprite);
  engine::Scene& scene = runtime.scenes().activeScene();
  for (int i = 0; i < 200; ++i) {
    engine::GameObject& object = scene.CreateGameObject("thing " + std::to_string(i));
    // The pattern repeats after 77 objects, so 0, 77 and 154 share a position and the sort also
    // meets draws that tie on it.
    object.transform().SetPosition(engine::Vector3(static_cast<float>(i % 7), 0.0f, static_cast<float>(i % 11)));
    object.AddComponent<engine::MeshRenderer>(i % 2 == 0 ? "alloc.cube" : "alloc.other", engine::Color{});
    object.AddComponent<engine::SpriteRenderer>("alloc.dot", engine::Color{});
  }
  engine::RenderList list;
  const engine::Matrix4 camera(1.0f);
  list.Gather(scene, camera);
  list.Sort();
  // Checked before counting, because lists that stayed empty would allocate nothing either and
  // prove nothing.
  ASSERT_EQ(list.opaque().size(), 200u);
  ASSERT_EQ(list.blended().size(), 200u);

  const std::uint64_t before = bench::AllocationCounter::countOnThisThread();
  for (int frame = 0; frame < 3; ++frame) {
    // Clearing has to keep the lists' storage, or the gather that follows would allocate again.
    list.Clear();
    list.Gather(scene, camera);
    list.Sort();
  }
  EXPECT_EQ(bench::AllocationCounter::countOnThisThread() - before, 0u);
}

}  // namespace
