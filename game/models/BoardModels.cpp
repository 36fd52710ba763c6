// Board models.
#include "game/models/BoardModels.h"

#include <array>

#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"
#include "game/models/ModelKit.h"
#include "game/models/ModelNames.h"

namespace game {
namespace {

using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

constexpr float kTileSize = 0.92f;
constexpr float kColumnDepth = 1.6f;
const Vector3 kTop(1.0f);
const Vector3 kSide(0.78f);
const Vector3 kGroove(0.45f);
const Vector3 kCrack(0.12f);
// The ground a tile stands on, as vertex colours under the stone's tint: brown soil over grey rock.
const Vector3 kSoil(0.78f, 0.58f, 0.42f);
const Vector3 kRock(0.62f, 0.62f, 0.66f);

engine::Mesh Tile() {
  MeshBuilder b;
  b.SetColor(kSide).Box(Vector3(0.0f, -0.16f, 0.0f), Vector3(kTileSize, 0.28f, kTileSize), 0.045f);
  // A slightly lighter inlay on top, so the walkable face reads at any angle.
  b.SetColor(kTop).Box(Vector3(0.0f, -0.01f, 0.0f), Vector3(kTileSize - 0.12f, 0.02f, kTileSize - 0.12f), 0.01f);
  // The board's base: a block of soil as wide as the tile's cell, so the blocks of neighbouring tiles join
  // into one bank under the board, on a narrower foot of rock.
  b.SetColor(kSoil).Box(Vector3(0.0f, -0.52f, 0.0f), Vector3(1.0f, 0.44f, 1.0f), 0.03f);
  b.SetColor(kRock).Box(Vector3(0.0f, -0.88f, 0.0f), Vector3(0.86f, 0.3f, 0.86f), 0.06f);
  return b.Build();
}

// A square pillar under a capital, with a groove every few stones.
void Pillar(MeshBuilder& b, float bottom) {
  // bottom is negative. For -1.6 the box is centred at -0.86 and 1.48 high, so it runs from -1.6
  // up to -0.12, just inside the capital's dark plate.
  b.SetColor(kSide).Box(Vector3(0.0f, (bottom - 0.12f) * 0.5f, 0.0f), Vector3(0.74f, -bottom - 0.12f, 0.74f), 0.03f);
  // With bottom at -1.6 the grooves fall at -0.45, -0.85 and -1.25; the limit of -1.5 keeps them
  // off the foot. They are 0.02 wider than the pillar, otherwise they would be buried in it.
  for (float y = -0.45f; y > bottom + 0.1f; y -= 0.4f) {
    b.SetColor(kGroove).Box(Vector3(0.0f, y, 0.0f), Vector3(0.76f, 0.04f, 0.76f));
  }
}

// The capital of a column: four stone blocks with dark joints between them (a tile is one slab), so a
// column reads as one from straight above. A cracked capital has wider joints, one block sunk and tilted,
// and cracks across the others.
void Capital(MeshBuilder& b, bool cracked) {
  const float joint = cracked ? 0.12f : 0.07f;
  const float q = kTileSize * 0.25f;
  // This plate shows through the joints. Its top at -0.07 is well below the blocks' top at 0, so
  // the gaps look deep.
  b.SetColor(kCrack).Box(Vector3(0.0f, -0.1f, 0.0f), Vector3(kTileSize - 0.06f, 0.06f, kTileSize - 0.06f));
  const std::array<Vector2, 4> corners{Vector2(-q, -q), Vector2(q, -q), Vector2(q, q), Vector2(-q, q)};
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // Index 1 is the corner at +x, -z. It sits 0.04 lower than its neighbours and takes the darker
    // side colour.
    const bool sunk = cracked && i == 1;
    b.SetTransform(MeshBuilder::Pose(Vector3(corners[i].x, sunk ? -0.11f : -0.07f, corners[i].y),
                                     Vector3(sunk ? 9.0f : 0.0f, 0.0f, sunk ? -8.0f : 0.0f)));
    // Block centres are 2q = 0.46 apart, so a side of 0.46 minus the joint leaves a gap of exactly
    // that joint: 0.39 wide blocks when intact, 0.34 when cracked.
    b.SetColor(sunk ? kSide : kTop).Box(Vector3(0.0f), Vector3(2.0f * q - joint, 0.14f, 2.0f * q - joint), 0.025f);
    if (cracked && !sunk) {
      b.SetColor(kCrack);
      // Crack strips are placed in the block's own space, where the top face is at 0.07. Centred
      // at 0.071, they stand out by 0.003 and don't flicker against the stone.
      b.Box(Vector3(-0.04f, 0.071f, 0.0f), Vector3(0.025f, 0.004f, 2.0f * q - joint - 0.08f));
      b.Box(Vector3(0.05f, 0.071f, 0.06f), Vector3(0.12f, 0.004f, 0.025f));
    }
  }
  // The caller may go on adding parts, which would otherwise land in the last block's pose.
  b.ResetTransform();
}

engine::Mesh ColumnIntact() {
  MeshBuilder b;
  Pillar(b, -kColumnDepth);
  Capital(b, false);
  return b.Build();
}

engine::Mesh ColumnCracked() {
  MeshBuilder b;
  Pillar(b, -kColumnDepth);
  Capital(b, true);
  // Dark cracks running down the faces.
  b.SetColor(kCrack);
  for (int k = 0; k < 4; ++k) {
    // Quarter turns repeat one face's crack pattern on the four sides of the pillar.
    b.SetTransform(MeshBuilder::Pose(Vector3(0.0f), Vector3(0.0f, 90.0f * static_cast<float>(k), 0.0f)));
    // The pillar's face is at 0.37 and its grooves reach 0.38; these strips reach 0.385, so the
    // cracks stay visible across both.
    b.Box(Vector3(0.08f, -0.35f, 0.375f), Vector3(0.035f, 0.36f, 0.02f));
    b.Box(Vector3(-0.04f, -0.62f, 0.375f), Vector3(0.2f, 0.035f, 0.02f));
    b.Box(Vector3(-0.13f, -0.85f, 0.375f), Vector3(0.035f, 0.45f, 0.02f));
  }
  return b.Build();
}

engine::Mesh ColumnBroken() {
  MeshBuilder b;
  // A stump far below the board's level, with a jagged top of tilted chunks: nothing to stand on.
  const float top = -0.95f;
  // The stump spans -1.6 to -0.95, keeping the same foot as the other two column states so they
  // can replace one another in place.
  b.SetColor(kSide).Box(Vector3(0.0f, (top - kColumnDepth) * 0.5f, 0.0f), Vector3(0.74f, kColumnDepth + top, 0.74f),
                        0.03f);
  const std::array<Vector3, 5> chunks{Vector3(-0.2f, top + 0.08f, -0.18f), Vector3(0.22f, top + 0.05f, -0.2f),
                                      Vector3(0.18f, top + 0.12f, 0.2f), Vector3(-0.2f, top + 0.03f, 0.22f),
                                      Vector3(0.0f, top + 0.16f, 0.02f)};
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    // The angle grows from 11 to 55 degrees with the index, so the chunks look random but come out
    // the same on each build.
    const float angle = 11.0f * static_cast<float>(i + 1);
    b.SetTransform(MeshBuilder::Pose(chunks[i], Vector3(angle, angle * 2.0f, -angle)));
    b.SetColor(i % 2 == 0 ? kTop : kGroove).Box(Vector3(0.0f), Vector3(0.26f, 0.18f, 0.24f), 0.02f);
  }
  return b.Build();
}

engine::Mesh Connector() {
  MeshBuilder b;
  // Runs 1.0 along z, centred on the origin, with its underside at y = 0 so that it lies on the
  // tiles' surface.
  b.SetColor(kTop).Box(Vector3(0.0f, 0.008f, 0.0f), Vector3(0.07f, 0.016f, 1.0f), 0.006f);
  return b.Build();
}

engine::Mesh Center() {
  MeshBuilder b;
  b.SetColor(kTop).Cylinder(Vector3(0.0f, 0.0f, 0.0f), 0.11f, 0.1f, 0.02f, 24);
  return b.Build();
}

engine::Mesh MoverArrow() {
  MeshBuilder b;
  b.SetColor(kTop).Arrow(Vector2(0.0f, -0.3f), Vector2(0.0f, 0.34f), 0.005f, 0.09f, 0.28f, 0.22f, 0.02f);
  return b.Build();
}

}  // namespace

void BoardModels::Register() {
  auto& meshes = engine::MeshLibrary::Get();
  // GameModels::RegisterAll looks up this name to decide whether the whole set is already
  // registered, so it must stay among the registered meshes.
  meshes.Register(ModelNames::kTile, Tile());
  meshes.Register(ModelNames::kColumnIntact, ColumnIntact());
  meshes.Register(ModelNames::kColumnCracked, ColumnCracked());
  meshes.Register(ModelNames::kColumnBroken, ColumnBroken());
  meshes.Register(ModelNames::kConnector, Connector());
  meshes.Register(ModelNames::kCenter, Center());
  meshes.Register(ModelNames::kMoverArrow, MoverArrow());

  const engine::Color white = ModelKit::kWhite;
  auto& sprites = engine::SpriteLibrary::Get();
  engine::SpritePainter center(64);
  center.FillCircle(Vector2(0.0f), 0.9f, white);
  sprites.Register(ModelNames::kCenter, ModelKit::Painted(center, Vector2(0.22f)));
  engine::SpritePainter arrow(64);
  const std::array<Vector2, 3> head{Vector2(-0.75f, 0.1f), Vector2(0.0f, 0.95f), Vector2(0.75f, 0.1f)};
  // The shaft ends at 0.15 while the head starts at 0.1; the overlap prevents a seam.
  arrow.FillRect(Vector2(-0.22f, -0.9f), Vector2(0.22f, 0.15f), white).FillPolygon(head, white);
  sprites.Register(ModelNames::kMoverArrow, ModelKit::Painted(arrow, Vector2(0.6f)));
  // An enemy's intention: two chevrons, unlike the solid arrow of a sliding tile.
  engine::SpritePainter chevrons(64);
  // Each chevron's arms start 0.55 below its tip, so the tips at 0.15 and 0.85 give two equal
  // shapes 0.7 apart.
  for (const float tip : {0.15f, 0.85f}) {
    chevrons.FillCapsule(Vector2(-0.6f, tip - 0.55f), Vector2(0.0f, tip), 0.13f, white)
        .FillCapsule(Vector2(0.6f, tip - 0.55f), Vector2(0.0f, tip), 0.13f, white);
  }
  sprites.Register(ModelNames::kIntentionArrow, ModelKit::Painted(chevrons, Vector2(0.5f)));
  // The goal: a five-pointed star inside a ring, over the whole tile.
  engine::SpritePainter goal(128);
  goal.StrokeCircle(Vector2(0.0f), 0.86f, 0.12f, white);
  constexpr int kPoints = 5;
  std::array<Vector2, kPoints> outer{};
  std::array<Vector2, kPoints> inner{};
  for (int i = 0; i < kPoints; ++i) {
    // Outer points lie at 72i degrees and inner ones halfway between, at 72i + 36. The direction's
    // x and z become the sprite's x and y.
    const Vector3 o = MeshBuilder::YawDirection(72.0f * static_cast<float>(i)) * 0.62f;
    const Vector3 n = MeshBuilder::YawDirection(72.0f * static_cast<float>(i) + 36.0f) * 0.25f;
    outer[static_cast<std::size_t>(i)] = Vector2(o.x, o.z);
    inner[static_cast<std::size_t>(i)] = Vector2(n.x, n.z);
  }
  // The star's outline is concave, so it is filled as an inner pentagon plus five triangles, each
  // of them convex.
  goal.FillPolygon(inner, white);
  for (std::size_t i = 0; i < outer.size(); ++i) {
    // Point i stands between inner corners i - 1 and i. Adding kPoints before subtracting wraps
    // point 0 to corner 4 instead of underflowing the unsigned index.
    const std::array<Vector2, 3> tip{inner[(i + kPoints - 1) % kPoints], outer[i], inner[i]};
    goal.FillPolygon(tip, white);
  }
  sprites.Register(ModelNames::kGoalMarker, ModelKit::Painted(goal, Vector2(0.8f)));
}

}  // namespace game
