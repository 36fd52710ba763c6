// Character models.
#include "game/models/CharacterModels.h"

#include <algorithm>
#include <array>

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "game/models/ModelKit.h"
#include "game/models/ModelNames.h"

namespace game {
namespace {

using engine::MeshBuilder;
using engine::Vector2;
using engine::Vector3;

enum class Side { Hero, Enemy };
constexpr float kHeadY = 0.6f;
constexpr float kHeadRadius = 0.12f;

// The facing mark: a bright wedge on the floor at the front edge of the tile, pointing the way the character
// faces, on a dark rim so it reads on light and dark tiles alike.
void FacingMark(MeshBuilder& b) {
  // Higher than the bases' spikes and reaching past them, so that no base hides it.
  const std::array<Vector2, 3> rim{Vector2(-0.19f, 0.31f), Vector2(0.0f, 0.55f), Vector2(0.19f, 0.31f)};
  b.SetColor(ModelKit::Tone(ModelKit::kBlack)).Prism(rim, 0.0f, 0.07f);
  const std::array<Vector2, 3> wedge{Vector2(-0.14f, 0.34f), Vector2(0.0f, 0.5f), Vector2(0.14f, 0.34f)};
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Prism(wedge, 0.0f, 0.08f);
}

// Heroes stand on a plain disc; enemies on an eight-pointed star. Both carry the facing mark.
void Base(MeshBuilder& b, Side side) {
  FacingMark(b);
  b.SetColor(ModelKit::Tone(ModelKit::kDark));
  if (side == Side::Hero) {
    b.Cylinder(Vector3(0.0f), 0.27f, 0.25f, 0.05f, 32);
    return;
  }
  b.Cylinder(Vector3(0.0f), 0.2f, 0.19f, 0.05f, 16);
  for (int k = 0; k < 8; ++k) {
    const float yaw = 22.5f + 45.0f * static_cast<float>(k);
    const Vector3 tip = MeshBuilder::YawDirection(yaw) * 0.42f;
    const Vector3 left = MeshBuilder::YawDirection(yaw - 20.0f) * 0.17f;
    const Vector3 right = MeshBuilder::YawDirection(yaw + 20.0f) * 0.17f;
    const std::array<Vector2, 3> spike{Vector2(left.x, left.z), Vector2(tip.x, tip.z), Vector2(right.x, right.z)};
    b.Prism(spike, 0.0f, 0.06f);
  }
}

// Two long horns on the sides of the head gear and spikes on the shoulders, pointing outwards.
void Horns(MeshBuilder& b, float y) {
  b.SetColor(ModelKit::Tone(ModelKit::kBlack));
  for (const float side : {-1.0f, 1.0f}) {
    b.SetTransform(MeshBuilder::Pose(Vector3(side * 0.12f, y, 0.0f), Vector3(0.0f, 0.0f, -side * 40.0f)));
    b.Cone(Vector3(0.0f), 0.055f, 0.28f, 10);
    b.SetTransform(MeshBuilder::Pose(Vector3(side * 0.13f, 0.44f, 0.0f), Vector3(0.0f, 0.0f, -side * 70.0f)));
    b.Cone(Vector3(0.0f), 0.05f, 0.2f, 10);
  }
  b.ResetTransform();
}

void Body(MeshBuilder& b, float bottomRadius) {
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Cylinder(Vector3(0.0f, 0.05f, 0.0f), bottomRadius, 0.12f, 0.42f, 20);
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Sphere(Vector3(0.0f, kHeadY, 0.0f), Vector3(kHeadRadius), 10, 16);
}

engine::Mesh Knight(Side side) {
  MeshBuilder b;
  Base(b, side);
  Body(b, 0.2f);
  // Helmet: a barrel with a dark visor slit toward +z and a crest from front to back.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Cylinder(Vector3(0.0f, kHeadY - 0.08f, 0.0f), 0.135f, 0.135f, 0.15f, 20);
  b.Sphere(Vector3(0.0f, kHeadY + 0.07f, 0.0f), Vector3(0.135f, 0.07f, 0.135f), 6, 20);
  b.SetColor(ModelKit::Tone(ModelKit::kBlack)).Box(Vector3(0.0f, kHeadY + 0.01f, 0.13f), Vector3(0.16f, 0.03f, 0.02f));
  b.SetColor(ModelKit::Tone(ModelKit::kShade))
      .Box(Vector3(0.0f, kHeadY + 0.16f, -0.01f), Vector3(0.03f, 0.07f, 0.24f), 0.01f);
  // Shield on the left arm, facing forward, with a boss.
  const std::array<Vector2, 5> shield{Vector2(-0.13f, 0.15f), Vector2(0.13f, 0.15f), Vector2(0.13f, -0.02f),
                                      Vector2(0.0f, -0.17f), Vector2(-0.13f, -0.02f)};
  b.SetTransform(MeshBuilder::Pose(Vector3(-0.21f, 0.32f, 0.07f), Vector3(-90.0f, -25.0f, 0.0f)));
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Prism(shield, -0.02f, 0.02f, 0.008f);
  b.SetColor(ModelKit::Tone(ModelKit::kLight))
      .Sphere(Vector3(0.0f, -0.03f, 0.0f), Vector3(0.04f, 0.025f, 0.04f), 6, 10);
  b.ResetTransform();
  // Sword held upright on the right.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Box(Vector3(0.2f, 0.48f, 0.06f), Vector3(0.03f, 0.34f, 0.012f));
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Box(Vector3(0.2f, 0.3f, 0.06f), Vector3(0.12f, 0.025f, 0.03f));
  if (side == Side::Enemy) {
    Horns(b, kHeadY + 0.06f);
  }
  return b.Build();
}

engine::Mesh Thief(Side side) {
  MeshBuilder b;
  Base(b, side);
  Body(b, 0.17f);
  // Hood: a cowl over the head whose point falls backward, a dark opening for the face.
  b.SetColor(ModelKit::Tone(ModelKit::kShade))
      .Sphere(Vector3(0.0f, kHeadY + 0.01f, -0.01f), Vector3(0.15f, 0.15f, 0.15f), 10, 16);
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, kHeadY + 0.08f, -0.05f), Vector3(-120.0f, 0.0f, 0.0f)));
  b.Cone(Vector3(0.0f), 0.11f, 0.22f, 14);
  b.ResetTransform();
  b.SetColor(ModelKit::Tone(ModelKit::kBlack))
      .Sphere(Vector3(0.0f, kHeadY - 0.01f, 0.09f), Vector3(0.09f, 0.09f, 0.07f), 8, 12);
  // Cape down the back.
  b.SetColor(ModelKit::Tone(ModelKit::kDark));
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.06f, -0.12f), Vector3(8.0f, 0.0f, 0.0f)));
  const std::array<Vector2, 4> cape{Vector2(-0.13f, 0.0f), Vector2(0.13f, 0.0f), Vector2(0.2f, -0.03f),
                                    Vector2(-0.2f, -0.03f)};
  b.Prism(cape, 0.0f, 0.46f);
  b.ResetTransform();
  // Dagger held forward in the right hand.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Box(Vector3(0.18f, 0.33f, 0.2f), Vector3(0.025f, 0.012f, 0.2f));
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Box(Vector3(0.18f, 0.33f, 0.09f), Vector3(0.08f, 0.02f, 0.02f));
  b.Box(Vector3(0.18f, 0.33f, 0.05f), Vector3(0.025f, 0.025f, 0.07f));
  if (side == Side::Enemy) {
    Horns(b, kHeadY + 0.07f);
  }
  return b.Build();
}

engine::Mesh Wizard(Side side) {
  MeshBuilder b;
  Base(b, side);
  Body(b, 0.24f);
  // Pointed hat with a wide brim, its tip bent slightly back.
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Cylinder(Vector3(0.0f, kHeadY + 0.06f, 0.0f), 0.22f, 0.21f, 0.02f, 24);
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, kHeadY + 0.08f, 0.0f), Vector3(-8.0f, 0.0f, 0.0f)));
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Cone(Vector3(0.0f), 0.13f, 0.38f, 20);
  b.ResetTransform();
  // Beard.
  b.SetColor(ModelKit::Tone(ModelKit::kLight));
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, kHeadY - 0.03f, 0.09f), Vector3(180.0f, 0.0f, 0.0f)));
  b.Cone(Vector3(0.0f), 0.07f, 0.16f, 12);
  b.ResetTransform();
  // Staff on the right, taller than the wizard, with a shining orb.
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Cylinder(Vector3(0.25f, 0.02f, 0.05f), 0.022f, 0.018f, 0.86f, 10);
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Sphere(Vector3(0.25f, 0.92f, 0.05f), Vector3(0.065f), 8, 12);
  if (side == Side::Enemy) {
    Horns(b, kHeadY + 0.1f);
  }
  return b.Build();
}

engine::Mesh Highlight() {
  MeshBuilder b;
  // A ring around the base with four notches pointing inwards.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Ring(Vector3(0.0f, 0.004f, 0.0f), 0.34f, 0.41f, 0.012f, 48);
  for (int k = 0; k < 4; ++k) {
    const Vector3 out = MeshBuilder::YawDirection(90.0f * static_cast<float>(k));
    b.Arrow(Vector2(out.x * 0.44f, out.z * 0.44f), Vector2(out.x * 0.3f, out.z * 0.3f), 0.004f, 0.04f, 0.12f, 0.08f,
            0.012f);
  }
  return b.Build();
}

engine::Mesh Destination() {
  MeshBuilder b;
  // Four corner brackets around the tile, unlike the highlight's round ring.
  b.SetColor(ModelKit::Tone(ModelKit::kLight));
  for (int k = 0; k < 4; ++k) {
    b.SetTransform(MeshBuilder::Pose(Vector3(0.0f), Vector3(0.0f, 90.0f * static_cast<float>(k), 0.0f)));
    b.Box(Vector3(0.34f, 0.008f, 0.27f), Vector3(0.06f, 0.016f, 0.2f));
    b.Box(Vector3(0.27f, 0.008f, 0.34f), Vector3(0.2f, 0.016f, 0.06f));
  }
  b.ResetTransform();
  return b.Build();
}

engine::Mesh SolutionMarker() {
  MeshBuilder b;
  // A downward-pointing gem-like arrow hovering over the tile to step on.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Cylinder(Vector3(0.0f, 0.35f, 0.0f), 0.0f, 0.14f, 0.18f, 4);
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Cylinder(Vector3(0.0f, 0.53f, 0.0f), 0.06f, 0.06f, 0.16f, 4);
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Ring(Vector3(0.0f, 0.004f, 0.0f), 0.2f, 0.25f, 0.01f, 32);
  return b.Build();
}

}  // namespace

void CharacterModels::Register() {
  auto& meshes = engine::MeshLibrary::Get();
  meshes.Register(ModelNames::kHeroKnight, Knight(Side::Hero));
  meshes.Register(ModelNames::kHeroThief, Thief(Side::Hero));
  meshes.Register(ModelNames::kHeroWizard, Wizard(Side::Hero));
  meshes.Register(ModelNames::kEnemyKnight, Knight(Side::Enemy));
  meshes.Register(ModelNames::kEnemyThief, Thief(Side::Enemy));
  meshes.Register(ModelNames::kEnemyWizard, Wizard(Side::Enemy));
  meshes.Register(ModelNames::kHighlight, Highlight());
  meshes.Register(ModelNames::kDestination, Destination());
  meshes.Register(ModelNames::kSolutionMarker, SolutionMarker());

  auto& sprites = engine::SpriteLibrary::Get();
  engine::SpritePainter ring(128);
  ring.StrokeCircle(Vector2(0.0f), 0.86f, 0.14f, ModelKit::kWhite);
  sprites.Register(ModelNames::kHighlight, ModelKit::Painted(ring, Vector2(0.9f)));
  engine::SpritePainter brackets(128);
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      brackets.FillRect(Vector2(std::min(sx * 0.95f, sx * 0.55f), std::min(sy * 0.95f, sy * 0.8f)),
                        Vector2(std::max(sx * 0.95f, sx * 0.55f), std::max(sy * 0.95f, sy * 0.8f)), ModelKit::kWhite);
      brackets.FillRect(Vector2(std::min(sx * 0.95f, sx * 0.8f), std::min(sy * 0.95f, sy * 0.55f)),
                        Vector2(std::max(sx * 0.95f, sx * 0.8f), std::max(sy * 0.95f, sy * 0.55f)), ModelKit::kWhite);
    }
  }
  sprites.Register(ModelNames::kDestination, ModelKit::Painted(brackets, Vector2(0.9f)));
  engine::SpritePainter refused(128);
  refused.StrokeCircle(Vector2(0.0f), 0.8f, 0.16f, ModelKit::kWhite);
  refused.FillCapsule(Vector2(-0.55f, 0.55f), Vector2(0.55f, -0.55f), 0.09f, ModelKit::kWhite);
  sprites.Register(ModelNames::kRefusedTap, ModelKit::Painted(refused, Vector2(0.8f)));
  engine::SpritePainter reach(128);
  reach.StrokeCircle(Vector2(0.0f), 0.62f, 0.1f, ModelKit::kWhite).FillCircle(Vector2(0.0f), 0.16f, ModelKit::kWhite);
  for (int k = 0; k < 4; ++k) {
    const float yaw = 90.0f * static_cast<float>(k);
    reach.FillArc(Vector2(0.0f), 0.78f, 0.94f, yaw - 25.0f, yaw + 25.0f, ModelKit::kWhite);
  }
  sprites.Register(ModelNames::kReach, ModelKit::Painted(reach, Vector2(0.85f)));
}

}  // namespace game
