// Mechanic models.
#include "game/models/MechanicModels.h"

#include <array>
#include <cmath>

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

// Plates and platforms rise this far above their waypoint, which is where characters stand on them.
constexpr float kRaisedTop = 0.034f;

engine::Mesh SwitchPlate() {
  MeshBuilder b;
  // A square plate in a dark frame, with a round stud: pressed down, its top sinks to the tile.
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Box(Vector3(0.0f, 0.006f, 0.0f), Vector3(0.74f, 0.012f, 0.74f), 0.004f);
  b.SetColor(ModelKit::Tone(ModelKit::kLight))
      .Box(Vector3(0.0f, kRaisedTop * 0.5f, 0.0f), Vector3(0.62f, kRaisedTop, 0.62f), 0.012f);
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Cylinder(Vector3(0.0f, kRaisedTop, 0.0f), 0.12f, 0.1f, 0.012f, 24);
  return b.Build();
}

void LeverBase(MeshBuilder& b) {
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Box(Vector3(0.0f, 0.06f, 0.0f), Vector3(0.34f, 0.12f, 0.22f), 0.02f);
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Box(Vector3(0.0f, 0.121f, 0.0f), Vector3(0.24f, 0.004f, 0.06f));
}

// The handle stands on the base's top (y = 0.12 in the whole lever; y = 0 here) and leans toward +x.
void LeverHandle(MeshBuilder& b, const engine::Matrix4& placement) {
  b.SetTransform(placement * MeshBuilder::Pose(Vector3(0.0f), Vector3(0.0f, 0.0f, -30.0f)));
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Cylinder(Vector3(0.0f), 0.025f, 0.02f, 0.36f, 12);
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Sphere(Vector3(0.0f, 0.38f, 0.0f), Vector3(0.06f), 8, 12);
  b.ResetTransform();
}

engine::Mesh Lever() {
  MeshBuilder b;
  LeverBase(b);
  LeverHandle(b, MeshBuilder::Pose(Vector3(0.0f, 0.12f, 0.0f)));
  return b.Build();
}

engine::Mesh LeverBaseMesh() {
  MeshBuilder b;
  LeverBase(b);
  return b.Build();
}

engine::Mesh LeverHandleMesh() {
  MeshBuilder b;
  LeverHandle(b, engine::Matrix4(1.0f));
  return b.Build();
}

engine::Mesh Turntable() {
  MeshBuilder b;
  // A round platform with spokes and a notch toward +z, so that its quarter turns show.
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Cylinder(Vector3(0.0f), 0.46f, 0.46f, 0.012f, 40);
  b.SetColor(ModelKit::Tone(ModelKit::kLight))
      .Cylinder(Vector3(0.0f, 0.012f, 0.0f), 0.43f, 0.42f, kRaisedTop - 0.012f, 40);
  b.SetColor(ModelKit::Tone(ModelKit::kShade));
  for (int k = 0; k < 4; ++k) {
    b.SetTransform(MeshBuilder::Pose(Vector3(0.0f), Vector3(0.0f, 45.0f + 90.0f * static_cast<float>(k), 0.0f)));
    b.Box(Vector3(0.0f, kRaisedTop + 0.002f, 0.22f), Vector3(0.05f, 0.004f, 0.34f));
  }
  b.ResetTransform();
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Ring(Vector3(0.0f, kRaisedTop, 0.0f), 0.3f, 0.34f, 0.005f, 32);
  b.SetColor(ModelKit::Tone(ModelKit::kBlack))
      .Arrow(Vector2(0.0f, 0.05f), Vector2(0.0f, 0.4f), kRaisedTop, 0.06f, 0.16f, 0.1f, 0.006f);
  return b.Build();
}

engine::Mesh Gem() {
  MeshBuilder b;
  // A cut stone floating above the tile: two six-sided cones tip to tip.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Cone(Vector3(0.0f, 0.42f, 0.0f), 0.14f, 0.16f, 6);
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Cylinder(Vector3(0.0f, 0.22f, 0.0f), 0.0f, 0.14f, 0.2f, 6);
  return b.Build();
}

engine::Mesh Goal() {
  MeshBuilder b;
  // A banner on a pole inside a ring of light stones.
  b.SetColor(ModelKit::Tone(ModelKit::kShade)).Ring(Vector3(0.0f), 0.3f, 0.4f, 0.03f, 40);
  for (int k = 0; k < 8; ++k) {
    const Vector3 at = MeshBuilder::YawDirection(45.0f * static_cast<float>(k)) * 0.35f;
    b.SetColor(ModelKit::Tone(ModelKit::kLight)).Sphere(at + Vector3(0.0f, 0.04f, 0.0f), Vector3(0.045f), 6, 10);
  }
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Cylinder(Vector3(0.0f), 0.02f, 0.02f, 0.75f, 10);
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Sphere(Vector3(0.0f, 0.77f, 0.0f), Vector3(0.035f), 6, 10);
  const std::array<Vector2, 3> pennant{Vector2(0.0f, 0.0f), Vector2(0.32f, 0.1f), Vector2(0.0f, 0.2f)};
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.5f, 0.0f), Vector3(-90.0f, 0.0f, 0.0f)));
  b.Prism(pennant, -0.01f, 0.01f);
  return b.Build();
}

// Symbol `slot` of the switch markers: a ring around a shape, every shape a different outline so that the
// symbols stay apart when their colours do not (and at the lever's half size).
engine::Sprite SwitchSymbol(std::size_t slot) {
  engine::SpritePainter p(64);
  const engine::Color& ink = ModelKit::kWhite;
  p.StrokeCircle(Vector2(0.0f), 0.82f, 0.16f, ink);
  switch (slot) {
    case 0: {
      const std::array<Vector2, 4> diamond{Vector2(0.0f, 0.55f), Vector2(0.55f, 0.0f), Vector2(0.0f, -0.55f),
                                           Vector2(-0.55f, 0.0f)};
      p.FillPolygon(diamond, ink);
      break;
    }
    case 1:
      p.FillCircle(Vector2(0.0f), 0.42f, ink);
      break;
    case 2: {
      const std::array<Vector2, 3> triangle{Vector2(0.0f, 0.52f), Vector2(0.48f, -0.34f), Vector2(-0.48f, -0.34f)};
      p.FillPolygon(triangle, ink);
      break;
    }
    case 3:
      p.FillRect(Vector2(-0.36f), Vector2(0.36f), ink);
      break;
    case 4:
      p.FillRect(Vector2(-0.5f, -0.14f), Vector2(0.5f, 0.14f), ink).FillRect(Vector2(-0.14f, -0.5f), Vector2(0.14f, 0.5f), ink);
      break;
    case 5:
      p.FillRect(Vector2(-0.42f, -0.42f), Vector2(-0.14f, 0.42f), ink).FillRect(Vector2(0.14f, -0.42f), Vector2(0.42f, 0.42f), ink);
      break;
    case 6:
      p.FillCapsule(Vector2(-0.36f, -0.36f), Vector2(0.36f, 0.36f), 0.12f, ink)
          .FillCapsule(Vector2(-0.36f, 0.36f), Vector2(0.36f, -0.36f), 0.12f, ink);
      break;
    default: {
      // A five-pointed star as five convex points around a pentagon.
      std::array<Vector2, 5> inner{};
      for (int k = 0; k < 5; ++k) {
        const float a = engine::Mathf::Deg2Rad * (126.0f + 72.0f * static_cast<float>(k));
        inner[static_cast<std::size_t>(k)] = Vector2(std::cos(a), std::sin(a)) * 0.22f;
      }
      p.FillPolygon(inner, ink);
      for (int k = 0; k < 5; ++k) {
        const float a = engine::Mathf::Deg2Rad * (90.0f + 72.0f * static_cast<float>(k));
        const std::array<Vector2, 3> point{Vector2(std::cos(a), std::sin(a)) * 0.58f,
                                           inner[static_cast<std::size_t>((k + 4) % 5)],
                                           inner[static_cast<std::size_t>(k)]};
        p.FillPolygon(point, ink);
      }
      break;
    }
  }
  return ModelKit::Painted(p, Vector2(0.42f));
}

}  // namespace

void MechanicModels::Register() {
  auto& meshes = engine::MeshLibrary::Get();
  meshes.Register(ModelNames::kSwitchPlate, SwitchPlate());
  meshes.Register(ModelNames::kLever, Lever());
  meshes.Register(ModelNames::kLeverBase, LeverBaseMesh());
  meshes.Register(ModelNames::kLeverHandle, LeverHandleMesh());
  meshes.Register(ModelNames::kTurntable, Turntable());
  meshes.Register(ModelNames::kGem, Gem());
  meshes.Register(ModelNames::kGoal, Goal());

  auto& sprites = engine::SpriteLibrary::Get();
  // The switch's coloured marker: a diamond in a ring, painted in the switch's colour by its renderer.
  sprites.Register(ModelNames::kSwitchMarker, SwitchSymbol(0));
  for (std::size_t slot = 0; slot < ModelNames::kSwitchSymbols.size(); ++slot) {
    sprites.Register(ModelNames::kSwitchSymbols[slot], SwitchSymbol(slot));
  }
}

}  // namespace game
