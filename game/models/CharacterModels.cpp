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

// Colours of the parts that keep their own colour whatever the side's tint.
const Vector3 kSkin(0.94f, 0.76f, 0.6f);
const Vector3 kSteel(0.8f, 0.83f, 0.88f);
const Vector3 kGold(1.0f, 0.8f, 0.32f);
const Vector3 kWoodTone(0.5f, 0.34f, 0.2f);
const Vector3 kIron(0.2f, 0.2f, 0.23f);
const Vector3 kBone(0.93f, 0.89f, 0.78f);
const Vector3 kEyes(0.06f, 0.05f, 0.05f);
const Vector3 kGlowingEyes(1.0f, 0.9f, 0.3f);
const Vector3 kWhiteBeard(0.95f, 0.95f, 0.93f);

// The facing mark: a bright wedge on the floor at the front edge of the tile, pointing the way the character
// faces, on a dark rim so it reads on light and dark tiles alike.
void FacingMark(MeshBuilder& b) {
  // Higher than the bases' spikes and reaching past them, so that no base hides it.
  const std::array<Vector2, 3> rim{Vector2(-0.19f, 0.31f), Vector2(0.0f, 0.55f), Vector2(0.19f, 0.31f)};
  b.SetColor(ModelKit::Tone(ModelKit::kBlack)).Prism(rim, 0.0f, 0.07f);
  const std::array<Vector2, 3> wedge{Vector2(-0.14f, 0.34f), Vector2(0.0f, 0.5f), Vector2(0.14f, 0.34f)};
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Prism(wedge, 0.0f, 0.08f);
}

// Heroes stand on a plain disc with a golden rim; enemies on an eight-pointed star of dark iron. Both carry
// the facing mark.
void Base(MeshBuilder& b, Side side) {
  FacingMark(b);
  b.SetColor(ModelKit::Tone(ModelKit::kDark));
  if (side == Side::Hero) {
    b.Cylinder(Vector3(0.0f), 0.27f, 0.25f, 0.05f, 32);
    b.SetOwnColor(kGold).Ring(Vector3(0.0f, 0.0f, 0.0f), 0.25f, 0.29f, 0.055f, 32);
    return;
  }
  b.Cylinder(Vector3(0.0f), 0.2f, 0.19f, 0.05f, 16);
  b.SetOwnColor(kIron);
  for (int k = 0; k < 8; ++k) {
    const float yaw = 22.5f + 45.0f * static_cast<float>(k);
    const Vector3 tip = MeshBuilder::YawDirection(yaw) * 0.42f;
    const Vector3 left = MeshBuilder::YawDirection(yaw - 20.0f) * 0.17f;
    const Vector3 right = MeshBuilder::YawDirection(yaw + 20.0f) * 0.17f;
    const std::array<Vector2, 3> spike{Vector2(left.x, left.z), Vector2(tip.x, tip.z), Vector2(right.x, right.z)};
    b.Prism(spike, 0.0f, 0.06f);
  }
}

// The hero's mark: a cape hanging from the shoulders down the back, wider at the hem, fastened with a gold
// clasp on each shoulder.
void Cape(MeshBuilder& b, float shoulderY, float shoulderHalf, float backZ) {
  b.SetColor(ModelKit::Tone(ModelKit::kShade));
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.05f, backZ), Vector3(10.0f, 0.0f, 0.0f)));
  const std::array<Vector2, 4> cape{Vector2(-shoulderHalf, 0.02f), Vector2(shoulderHalf, 0.02f),
                                    Vector2(shoulderHalf + 0.08f, -0.05f), Vector2(-shoulderHalf - 0.08f, -0.05f)};
  b.Prism(cape, 0.0f, shoulderY - 0.05f);
  b.ResetTransform();
  b.SetOwnColor(kGold);
  for (const float x : {-1.0f, 1.0f}) {
    b.Sphere(Vector3(x * shoulderHalf * 0.8f, shoulderY, backZ + 0.03f), Vector3(0.03f), 5, 8);
  }
}

// The enemy's mark: two bone horns sweeping out and up from the head, and iron spikes on the shoulders.
void Horns(MeshBuilder& b, float hornY, float hornX, float shoulderY, float shoulderX) {
  for (const float side : {-1.0f, 1.0f}) {
    b.SetOwnColor(kBone);
    b.SetTransform(MeshBuilder::Pose(Vector3(side * hornX, hornY, 0.0f), Vector3(0.0f, 0.0f, -side * 70.0f)));
    b.Cylinder(Vector3(0.0f), 0.05f, 0.042f, 0.11f, 10);
    b.SetTransform(MeshBuilder::Pose(Vector3(side * (hornX + 0.1f), hornY + 0.03f, 0.0f),
                                     Vector3(0.0f, 0.0f, -side * 12.0f)));
    b.Cone(Vector3(0.0f), 0.044f, 0.25f, 10);
    b.SetOwnColor(kIron);
    for (const float tilt : {-30.0f, 30.0f}) {
      b.SetTransform(MeshBuilder::Pose(Vector3(side * shoulderX, shoulderY, 0.0f), Vector3(tilt, 0.0f, -side * 55.0f)));
      b.Cone(Vector3(0.0f), 0.035f, 0.16f, 8);
    }
  }
  b.ResetTransform();
}

// Eyes on the front of a head at (0, y, z): dark on a hero's face, glowing on an enemy's.
void Eyes(MeshBuilder& b, Side side, float y, float z, float apart) {
  b.SetOwnColor(side == Side::Hero ? kEyes : kGlowingEyes);
  for (const float x : {-apart, apart}) {
    b.Sphere(Vector3(x, y, z), Vector3(0.022f, 0.026f, 0.015f), 5, 8);
  }
}

// Knight: broad and heavy. A great helm with a plume (a hero's) or horns (an enemy's), big round shoulder
// plates, a kite shield carried in front on the left arm and a sword held forward on the right.
engine::Mesh Knight(Side side) {
  MeshBuilder b;
  Base(b, side);
  const float cloth = side == Side::Hero ? ModelKit::kLight : ModelKit::kShade;
  // A hero's armour is bright steel; an enemy's is blackened, in its side's colour.
  const auto plate = [&b, side]() -> MeshBuilder& {
    return side == Side::Hero ? b.SetOwnColor(kSteel) : b.SetColor(ModelKit::Tone(ModelKit::kDark));
  };
  // Legs in mail, a tabard over a broad chest.
  plate();
  for (const float x : {-0.08f, 0.08f}) {
    b.Cylinder(Vector3(x, 0.04f, 0.0f), 0.06f, 0.055f, 0.16f, 10);
  }
  b.SetColor(ModelKit::Tone(cloth)).Cylinder(Vector3(0.0f, 0.16f, 0.0f), 0.22f, 0.19f, 0.3f, 20);
  plate().Cylinder(Vector3(0.0f, 0.3f, 0.0f), 0.195f, 0.22f, 0.16f, 20);
  b.SetOwnColor(side == Side::Hero ? kGold : kIron).Box(Vector3(0.0f, 0.24f, 0.0f), Vector3(0.38f, 0.035f, 0.38f), 0.01f);
  // Shoulder plates in the side's colour.
  b.SetColor(ModelKit::Tone(cloth));
  for (const float x : {-0.21f, 0.21f}) {
    b.Sphere(Vector3(x, 0.45f, 0.0f), Vector3(0.11f, 0.08f, 0.11f), 6, 12);
  }
  // The great helm: a barrel with a domed top, the eye slit and breaths on its front.
  plate().Cylinder(Vector3(0.0f, 0.46f, 0.0f), 0.125f, 0.13f, 0.17f, 20);
  b.Sphere(Vector3(0.0f, 0.63f, 0.0f), Vector3(0.13f, 0.06f, 0.13f), 6, 20);
  b.SetOwnColor(side == Side::Hero ? kEyes : kGlowingEyes).Box(Vector3(0.0f, 0.575f, 0.118f), Vector3(0.17f, 0.028f, 0.03f));
  b.SetOwnColor(kEyes).Box(Vector3(0.0f, 0.51f, 0.12f), Vector3(0.022f, 0.08f, 0.03f));
  if (side == Side::Hero) {
    // The plume: a rounded crest from the brow over to the back of the helm.
    b.SetColor(ModelKit::Tone(ModelKit::kLight)).Sphere(Vector3(0.0f, 0.69f, -0.03f), Vector3(0.03f, 0.07f, 0.13f), 6, 12);
    Cape(b, 0.46f, 0.14f, -0.17f);
  } else {
    Horns(b, 0.6f, 0.11f, 0.5f, 0.22f);
  }
  // The kite shield, held in front on the left arm: the side's colour with a rim and a cross or boss.
  const std::array<Vector2, 5> shield{Vector2(-0.13f, 0.17f), Vector2(0.13f, 0.17f), Vector2(0.13f, -0.02f),
                                      Vector2(0.0f, -0.2f), Vector2(-0.13f, -0.02f)};
  const Vector3 shieldAt(-0.2f, 0.31f, 0.13f);
  const Vector3 shieldTurn(-90.0f, -40.0f, 0.0f);
  b.SetTransform(MeshBuilder::Pose(shieldAt, shieldTurn, Vector3(1.3f, 1.0f, 1.3f)));
  b.SetOwnColor(side == Side::Hero ? kGold : kIron).Prism(shield, -0.02f, 0.015f, 0.006f);
  b.SetTransform(MeshBuilder::Pose(shieldAt, shieldTurn, Vector3(1.1f, 1.0f, 1.1f)));
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Prism(shield, -0.03f, 0.02f, 0.006f);
  b.SetOwnColor(side == Side::Hero ? kGold : kIron);
  if (side == Side::Hero) {
    b.Box(Vector3(0.0f, -0.035f, 0.0f), Vector3(0.03f, 0.025f, 0.26f));
    b.Box(Vector3(0.0f, -0.035f, 0.05f), Vector3(0.18f, 0.025f, 0.03f));
  } else {
    b.Cone(Vector3(0.0f, -0.06f, 0.0f), 0.045f, -0.07f, 10);
  }
  b.ResetTransform();
  // The sword held forward and up in the right hand: blade, cross guard and grip.
  b.SetTransform(MeshBuilder::Pose(Vector3(0.2f, 0.28f, 0.12f), Vector3(55.0f, 0.0f, 0.0f)));
  b.SetOwnColor(kSteel).Box(Vector3(0.0f, 0.22f, 0.0f), Vector3(0.04f, 0.34f, 0.014f));
  b.SetOwnColor(side == Side::Hero ? kGold : kIron).Box(Vector3(0.0f, 0.05f, 0.0f), Vector3(0.13f, 0.025f, 0.03f));
  b.SetOwnColor(kWoodTone).Box(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.025f, 0.08f, 0.025f));
  b.ResetTransform();
  return b.Build();
}

// Thief: slim and crouched. A pointed hood over a shadowed face, a dagger in each hand held forward and out,
// a belt with a pouch.
engine::Mesh Thief(Side side) {
  MeshBuilder b;
  Base(b, side);
  const float cloth = side == Side::Hero ? ModelKit::kLight : ModelKit::kShade;
  // Legs apart in a crouch, a short tunic.
  b.SetColor(ModelKit::Tone(ModelKit::kDark));
  for (const float x : {-1.0f, 1.0f}) {
    b.SetTransform(MeshBuilder::Pose(Vector3(x * 0.07f, 0.04f, 0.0f), Vector3(0.0f, 0.0f, x * 14.0f)));
    b.Cylinder(Vector3(0.0f), 0.05f, 0.045f, 0.17f, 10);
  }
  b.ResetTransform();
  b.SetColor(ModelKit::Tone(cloth)).Cylinder(Vector3(0.0f, 0.15f, -0.01f), 0.16f, 0.12f, 0.27f, 16);
  b.SetOwnColor(kWoodTone).Cylinder(Vector3(0.0f, 0.2f, -0.01f), 0.15f, 0.15f, 0.035f, 16);
  b.Box(Vector3(0.11f, 0.18f, 0.07f), Vector3(0.06f, 0.07f, 0.05f), 0.01f);
  // Arms reaching forward to the daggers.
  b.SetColor(ModelKit::Tone(cloth));
  for (const float x : {-1.0f, 1.0f}) {
    b.SetTransform(MeshBuilder::Pose(Vector3(x * 0.13f, 0.38f, 0.0f), Vector3(100.0f, 0.0f, -x * 25.0f)));
    b.Cylinder(Vector3(0.0f), 0.04f, 0.035f, 0.17f, 8);
  }
  b.ResetTransform();
  // Daggers: long light blades pointing forward, a little outward.
  for (const float x : {-1.0f, 1.0f}) {
    b.SetTransform(MeshBuilder::Pose(Vector3(x * 0.2f, 0.36f, 0.16f), Vector3(90.0f, x * 20.0f, 0.0f)));
    b.SetOwnColor(kSteel).Box(Vector3(0.0f, 0.1f, 0.0f), Vector3(0.035f, 0.18f, 0.01f));
    b.Cone(Vector3(0.0f, 0.19f, 0.0f), 0.018f, 0.05f, 6);
    b.SetOwnColor(side == Side::Hero ? kGold : kIron).Box(Vector3(0.0f, 0.005f, 0.0f), Vector3(0.09f, 0.02f, 0.025f));
  }
  b.ResetTransform();
  // Hood: a cowl over the head, its point pulled back, around a dark opening with the face inside.
  b.SetColor(ModelKit::Tone(cloth)).Sphere(Vector3(0.0f, 0.5f, -0.01f), Vector3(0.15f, 0.15f, 0.15f), 10, 16);
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.58f, -0.05f), Vector3(-125.0f, 0.0f, 0.0f)));
  b.Cone(Vector3(0.0f), 0.1f, 0.24f, 14);
  b.ResetTransform();
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.63f, 0.0f), Vector3(-30.0f, 0.0f, 0.0f)));
  b.Cone(Vector3(0.0f), 0.06f, 0.12f, 10);
  b.ResetTransform();
  b.SetColor(ModelKit::Tone(ModelKit::kBlack)).Sphere(Vector3(0.0f, 0.49f, 0.085f), Vector3(0.1f, 0.1f, 0.075f), 8, 12);
  if (side == Side::Hero) {
    // A masked face: skin above a dark scarf.
    b.SetOwnColor(kSkin).Sphere(Vector3(0.0f, 0.5f, 0.1f), Vector3(0.075f, 0.06f, 0.05f), 6, 10);
  }
  Eyes(b, side, 0.51f, 0.145f, 0.032f);
  if (side == Side::Hero) {
    Cape(b, 0.42f, 0.11f, -0.14f);
  } else {
    Horns(b, 0.58f, 0.12f, 0.42f, 0.15f);
  }
  return b.Build();
}

// Wizard: tall in a bell-shaped robe. A tall pointed hat with a wide brim, a long white beard on the front,
// a staff taller than the wizard with a shining orb.
engine::Mesh Wizard(Side side) {
  MeshBuilder b;
  Base(b, side);
  const float cloth = side == Side::Hero ? ModelKit::kLight : ModelKit::kShade;
  b.SetColor(ModelKit::Tone(cloth)).Cylinder(Vector3(0.0f, 0.05f, 0.0f), 0.25f, 0.12f, 0.45f, 24);
  b.SetOwnColor(side == Side::Hero ? kGold : kIron).Cylinder(Vector3(0.0f, 0.05f, 0.0f), 0.255f, 0.24f, 0.04f, 24);
  // Sleeves, the right one reaching to the staff.
  b.SetColor(ModelKit::Tone(cloth));
  b.SetTransform(MeshBuilder::Pose(Vector3(0.11f, 0.45f, 0.02f), Vector3(60.0f, 0.0f, -60.0f)));
  b.Cylinder(Vector3(0.0f), 0.045f, 0.06f, 0.16f, 10);
  b.SetTransform(MeshBuilder::Pose(Vector3(-0.11f, 0.45f, 0.02f), Vector3(40.0f, 0.0f, 30.0f)));
  b.Cylinder(Vector3(0.0f), 0.045f, 0.06f, 0.16f, 10);
  b.ResetTransform();
  // Face and beard.
  b.SetOwnColor(kSkin).Sphere(Vector3(0.0f, 0.58f, 0.01f), Vector3(0.115f), 10, 16);
  Eyes(b, side, 0.6f, 0.115f, 0.04f);
  b.SetOwnColor(side == Side::Hero ? kWhiteBeard : Vector3(0.35f, 0.35f, 0.38f));
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.57f, 0.1f), Vector3(160.0f, 0.0f, 0.0f)));
  b.Cone(Vector3(0.0f), 0.1f, 0.32f, 12);
  b.ResetTransform();
  // The hat: a brim and a tall cone whose tip bends back, with a band.
  b.SetColor(ModelKit::Tone(cloth)).Cylinder(Vector3(0.0f, 0.65f, 0.0f), 0.2f, 0.185f, 0.025f, 24);
  b.SetOwnColor(side == Side::Hero ? kGold : kIron).Cylinder(Vector3(0.0f, 0.67f, 0.0f), 0.125f, 0.118f, 0.04f, 20);
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.67f, 0.0f), Vector3(-10.0f, 0.0f, 0.0f)));
  b.SetColor(ModelKit::Tone(cloth)).Cylinder(Vector3(0.0f), 0.12f, 0.06f, 0.2f, 20);
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f, 0.86f, -0.04f), Vector3(-25.0f, 0.0f, 0.0f)));
  b.Cone(Vector3(0.0f), 0.06f, 0.16f, 14);
  b.ResetTransform();
  // The staff on the right, its orb above the hat's brim.
  b.SetOwnColor(kWoodTone).Cylinder(Vector3(0.25f, 0.02f, 0.1f), 0.022f, 0.018f, 0.86f, 10);
  b.SetOwnColor(side == Side::Hero ? Vector3(0.85f, 1.0f, 1.0f) : Vector3(0.75f, 1.0f, 0.35f))
      .Sphere(Vector3(0.25f, 0.93f, 0.1f), Vector3(0.065f), 8, 12);
  if (side == Side::Hero) {
    Cape(b, 0.5f, 0.12f, -0.13f);
  } else {
    Horns(b, 0.7f, 0.14f, 0.48f, 0.13f);
  }
  return b.Build();
}

engine::Mesh Highlight() {
  MeshBuilder b;
  // A ring around the base with four notches pointing inwards.
  b.SetColor(ModelKit::Tone(ModelKit::kLight)).Ring(Vector3(0.0f, 0.004f, 0.0f), 0.34f, 0.41f, 0.012f, 48);
  for (int k = 0; k < 4; ++k) {
    const Vector3 out = MeshBuilder::YawDirection(90.0f * static_cast<float>(k));
    // Each arrow runs inwards from 0.44 to 0.3, crossing the ring's band of 0.34 to 0.41 so that
    // both ends stick out.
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
    // The two bars overlap in the square from 0.31 to 0.37 and form an L in the +x, +z corner; the
    // quarter turns copy it to the others.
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
  // Four segments make both parts square in section. The lower one widens from a point at 0.35 to
  // its full size at 0.53, where this shaft begins.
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
