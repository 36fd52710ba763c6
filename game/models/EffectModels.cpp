// Projectile and effect models.
#include "game/models/EffectModels.h"

#include <array>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "game/models/ModelKit.h"
#include "game/models/ModelNames.h"

namespace game {
namespace {

using engine::MeshBuilder;
using engine::SpritePainter;
using engine::Vector2;
using engine::Vector3;

// Builds the thrown projectiles and the impact and break bursts as meshes, and paints the small
// particle sprites. Projectiles are modelled with their front along +z and whatever trails behind
// along -z, so both can be turned to their flight direction in the same way. The bursts are fixed
// shapes with no movement of their own. Register builds each one and stores meshes and sprites in
// their own libraries.
engine::Mesh Dagger() {
  MeshBuilder b;
  // Point along +z; grip behind.
  const std::array<Vector2, 4> blade{Vector2(-0.035f, 0.0f), Vector2(0.035f, 0.0f), Vector2(0.02f, 0.2f),
                                     Vector2(0.0f, 0.26f)};
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Prism(blade, -0.006f, 0.006f);
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Box(Vector3(0.0f, 0.0f, -0.005f), Vector3(0.12f, 0.02f, 0.02f));
  b.Box(Vector3(0.0f, 0.0f, -0.06f), Vector3(0.025f, 0.025f, 0.1f));
  return b.Build();
}

engine::Mesh Bolt() {
  MeshBuilder b;
  // A bright core with a tapering tail behind it.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Sphere(Vector3(0.0f), Vector3(0.07f, 0.07f, 0.1f), 8, 12);
  // A cone grows along +y; this turn sends it to -z, behind the core. Its base radius of 0.05 is
  // hidden inside the core's 0.07, and about 0.18 of its length shows.
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f), Vector3(-90.0f, 0.0f, 0.0f)));
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Cone(Vector3(0.0f), 0.05f, 0.28f, 10);
  // The loop sets a full pose for each bar, so this matters only for parts placed between the two.
  b.ResetTransform();
  for (int k = 0; k < 3; ++k) {
    // Each bar passes through the centre, so three of them at 0, 60 and 120 degrees give six rays.
    // They reach 0.1 from the axis, 0.03 beyond the core.
    b.SetTransform(MeshBuilder::Pose(Vector3(0.0f), Vector3(0.0f, 0.0f, 60.0f * static_cast<float>(k))));
    b.SetColor(ModelKit::Tone(ModelKit::kLight)).Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.2f, 0.012f, 0.012f));
  }
  return b.Build();
}

engine::Mesh Impact() {
  MeshBuilder b;
  // A flat burst of spikes around a core, lying on the board.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Cylinder(Vector3(0.0f), 0.1f, 0.1f, 0.02f, 16);
  for (int k = 0; k < 8; ++k) {
    const Vector3 dir = MeshBuilder::YawDirection(45.0f * static_cast<float>(k) + 10.0f);
    // Long and short spikes alternate, which works out evenly around the circle because there are
    // eight.
    const float reach = k % 2 == 0 ? 0.34f : 0.22f;
    // The shaft width is zero and the head is as long as the whole arrow, 0.28 or 0.16, so a plain
    // triangle remains. Starting at 0.06 roots it inside the core of radius 0.1.
    b.Arrow(Vector2(dir.x * 0.06f, dir.z * 0.06f), Vector2(dir.x * reach, dir.z * reach), 0.0f, 0.0f, 0.09f,
            reach - 0.06f, 0.02f);
  }
  return b.Build();
}

engine::Mesh Break() {
  MeshBuilder b;
  // Stone chips flung out from the centre.
  const std::array<Vector3, 7> chips{Vector3(0.2f, 0.1f, 0.05f),   Vector3(-0.15f, 0.2f, 0.1f),
                                     Vector3(0.05f, 0.3f, -0.2f),  Vector3(-0.22f, 0.05f, -0.12f),
                                     Vector3(0.12f, 0.18f, 0.22f), Vector3(-0.05f, 0.35f, 0.0f),
                                     Vector3(0.25f, 0.25f, -0.1f)};
  for (std::size_t i = 0; i < chips.size(); ++i) {
    // Unequal factors turn each chip differently about the three axes; the first gets 37, 62.9 and
    // 22.2 degrees. No random numbers are used, so the mesh is the same each time.
    const float a = 37.0f * static_cast<float>(i + 1);
    b.SetTransform(MeshBuilder::Pose(chips[i], Vector3(a, a * 1.7f, a * 0.6f)));
    b.SetColor(ModelKit::Tone(i % 2 == 0 ? ModelKit::kLight : ModelKit::kShade))
        .Box(Vector3(0.0f), Vector3(0.09f, 0.07f, 0.08f), 0.01f);
  }
  return b.Build();
}

}  // namespace

void EffectModels::Register() {
  auto& meshes = engine::MeshLibrary::Get();
  meshes.Register(ModelNames::kDagger, Dagger());
  meshes.Register(ModelNames::kBolt, Bolt());
  meshes.Register(ModelNames::kImpact, Impact());
  meshes.Register(ModelNames::kBreak, Break());

  auto& sprites = engine::SpriteLibrary::Get();
  SpritePainter spark(32);
  const std::array<Vector2, 4> diamond{Vector2(0.0f, 0.95f), Vector2(0.25f, 0.0f), Vector2(0.0f, -0.95f),
                                       Vector2(-0.25f, 0.0f)};
  const std::array<Vector2, 4> across{Vector2(0.95f, 0.0f), Vector2(0.0f, 0.25f), Vector2(-0.95f, 0.0f),
                                      Vector2(0.0f, -0.25f)};
  // Two thin diamonds crossed at the centre make a four-pointed star. Both are the same opaque
  // white, so their overlap doesn't show.
  spark.FillPolygon(diamond, ModelKit::kWhite).FillPolygon(across, ModelKit::kWhite);
  sprites.Register(ModelNames::kSpark, ModelKit::Painted(spark));
  SpritePainter dust(32);
  // A soft glow rather than a filled circle, with an alpha of 0.7 to keep overlapping puffs from
  // turning solid at once.
  dust.Glow(Vector2(0.0f), 1.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.7f});
  sprites.Register(ModelNames::kDust, ModelKit::Painted(dust));
  SpritePainter chip(32);
  // Five uneven corners keep the outline convex but irregular, like a splinter of stone.
  const std::array<Vector2, 5> stone{Vector2(-0.7f, -0.5f), Vector2(0.2f, -0.8f), Vector2(0.8f, -0.1f),
                                     Vector2(0.3f, 0.7f), Vector2(-0.6f, 0.5f)};
  chip.FillPolygon(stone, ModelKit::kWhite);
  sprites.Register(ModelNames::kChip, ModelKit::Painted(chip));
}

}  // namespace game
