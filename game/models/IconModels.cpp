// Icon and interface sprites, and the behaviour icons as standing meshes.
#include "game/models/IconModels.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/SpriteLibrary.h"
#include "game/models/ModelKit.h"
#include "game/models/ModelNames.h"
#include "game/ui/RulesPictures.h"

namespace game {
namespace {

using engine::MeshBuilder;
using engine::SpritePainter;
using engine::Vector2;
using engine::Vector3;

const engine::Color kWhite = ModelKit::kWhite;
// Opaque near-black for details painted over white shapes, such as the bar of a stop sign or a
// pupil. They are painted on, not cut out, so the ink has to come after the white beneath it.
const engine::Color kInk{0.08f, 0.08f, 0.1f, 1.0f};

// Corners run clockwise with angles measured from straight up, which is why x takes the sine and y
// the cosine. For 5 sides from 0 degrees the first corner is (0, radius) and the second, at 72
// degrees, about (0.95, 0.31) times the radius. Zero sides give an empty list.
std::vector<Vector2> RegularPolygon(int sides, float radius, float startDegrees) {
  std::vector<Vector2> corners;
  for (int i = 0; i < sides; ++i) {
    const float a =
        (startDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * engine::Mathf::Deg2Rad;
    corners.emplace_back(std::sin(a) * radius, std::cos(a) * radius);
  }
  return corners;
}

// Every icon sits on a dark disc with a light rim, so it reads over any board.
SpritePainter IconBackdrop() {
  SpritePainter p(96);
  p.FillCircle(Vector2(0.0f), 0.98f, engine::Color{0.1f, 0.1f, 0.12f, 0.85f});
  p.StrokeCircle(Vector2(0.0f), 0.9f, 0.08f, kWhite);
  return p;
}

// `dir` must have length 1, since it scales both the length and the width of the head. `side` is
// `dir` turned a quarter clockwise. The base lies `size` behind the tip and is 1.5 times `size`
// wide: tip (0, 0.68), direction up and size 0.32 put the base corners at (0.24, 0.36) and (-0.24,
// 0.36).
void ArrowHead(SpritePainter& p, const Vector2& tip, const Vector2& dir, float size) {
  const Vector2 side(dir.y, -dir.x);
  const std::array<Vector2, 3> head{tip, tip - dir * size + side * (size * 0.75f),
                                    tip - dir * size - side * (size * 0.75f)};
  p.FillPolygon(head, kWhite);
}

// A three-quarter turn arrow: clockwise for right, counter-clockwise for left, as an enemy turning that way
// is seen from the board's camera. The arc ends at the top, where its head points plainly across: to the
// right for a right turn. The head stands across the arc's end, its base on the band's middle line.
SpritePainter TurnIcon(bool right) {
  SpritePainter p = IconBackdrop();
  // Both arcs cover 270 degrees clockwise from `from`, but the head sits at opposite ends. A right
  // turn runs from 90 to 360 and ends at its last angle; a left turn is travelled backwards from
  // 270 to 0, so its end is `from` itself. The open quarter is thus on the side the head points
  // to.
  const float from = right ? 90.0f : 0.0f;
  p.FillArc(Vector2(0.0f, -0.05f), 0.3f, 0.46f, from, from + 270.0f, kWhite);
  const float endYaw = (right ? from + 270.0f : from) * engine::Mathf::Deg2Rad;
  // 0.38 is the middle of the band between 0.3 and 0.46; change them together. Both turns end at
  // (0, 0.33).
  const Vector2 end = Vector2(0.0f, -0.05f) + Vector2(std::sin(endYaw), std::cos(endYaw)) * 0.38f;
  // The direction of travel along the circle: the derivative of (sin, cos) for growing angles,
  // negated for the left turn. At the top this gives (1, 0) for right and (-1, 0) for left.
  const Vector2 tangent =
      right ? Vector2(std::cos(endYaw), -std::sin(endYaw)) : Vector2(-std::cos(endYaw), std::sin(endYaw));
  // The tip is pushed forward by exactly the head's size, so that its base falls on the arc's end.
  // For a right turn the tip is at (0.3, 0.33) and the base at x = 0.
  ArrowHead(p, end + tangent * 0.3f, tangent, 0.3f);
  return p;
}

SpritePainter DontMoveIcon() {
  SpritePainter p = IconBackdrop();
  // Starting at 22.5 degrees, half of one 45-degree step, puts flat edges at the top, bottom and
  // sides instead of corners.
  const std::vector<Vector2> octagon = RegularPolygon(8, 0.58f, 22.5f);
  p.FillPolygon(octagon, kWhite);
  p.FillRect(Vector2(-0.36f, -0.09f), Vector2(0.36f, 0.09f), kInk);
  return p;
}

SpritePainter StraightLineIcon() {
  SpritePainter p = IconBackdrop();
  // The shaft ends at 0.4 while the heads' bases lie at 0.36, so they overlap and no gap shows.
  p.FillRect(Vector2(-0.08f, -0.4f), Vector2(0.08f, 0.4f), kWhite);
  ArrowHead(p, Vector2(0.0f, 0.68f), Vector2(0.0f, 1.0f), 0.32f);
  ArrowHead(p, Vector2(0.0f, -0.68f), Vector2(0.0f, -1.0f), 0.32f);
  return p;
}

SpritePainter EyeIcon(bool seen) {
  SpritePainter p = IconBackdrop();
  if (seen) {
    // The chaser has spotted a hero: an exclamation mark.
    p.FillCapsule(Vector2(0.0f, 0.5f), Vector2(0.0f, -0.1f), 0.12f, kWhite);
    p.FillCircle(Vector2(0.0f, -0.45f), 0.13f, kWhite);
    return p;
  }
  const std::vector<Vector2> lens{Vector2(-0.7f, 0.0f), Vector2(-0.35f, 0.3f), Vector2(0.0f, 0.4f),
                                  Vector2(0.35f, 0.3f), Vector2(0.7f, 0.0f),   Vector2(0.35f, -0.3f),
                                  Vector2(0.0f, -0.4f), Vector2(-0.35f, -0.3f)};
  p.FillPolygon(lens, kWhite);
  // Order matters here: the pupil covers the lens, and the small highlight, which lies wholly
  // inside the pupil, has to come last to be seen.
  p.FillCircle(Vector2(0.0f), 0.24f, kInk);
  p.FillCircle(Vector2(0.07f, 0.08f), 0.07f, kWhite);
  return p;
}

SpritePainter KnightIcon() {
  // The class icons start from a bare painter, without the disc that the behaviour icons share.
  SpritePainter p(96);
  const std::array<Vector2, 5> shield{Vector2(-0.6f, 0.7f), Vector2(0.6f, 0.7f), Vector2(0.6f, -0.05f),
                                      Vector2(0.0f, -0.85f), Vector2(-0.6f, -0.05f)};
  p.FillPolygon(shield, kWhite);
  p.FillRect(Vector2(-0.08f, -0.55f), Vector2(0.08f, 0.55f), kInk);
  p.FillRect(Vector2(-0.42f, 0.2f), Vector2(0.42f, 0.34f), kInk);
  return p;
}

SpritePainter ThiefIcon() {
  SpritePainter p(96);
  // A dagger pointing up.
  const std::array<Vector2, 3> blade{Vector2(-0.15f, -0.1f), Vector2(0.15f, -0.1f), Vector2(0.0f, 0.92f)};
  p.FillPolygon(blade, kWhite);
  // The parts meet edge to edge: the guard's top is the blade's base at -0.1 and its bottom is the
  // grip's top at -0.25. Moving one means moving its neighbours.
  p.FillRect(Vector2(-0.45f, -0.25f), Vector2(0.45f, -0.1f), kWhite);
  p.FillRect(Vector2(-0.09f, -0.75f), Vector2(0.09f, -0.25f), kWhite);
  p.FillCircle(Vector2(0.0f, -0.82f), 0.13f, kWhite);
  return p;
}

SpritePainter WizardIcon() {
  SpritePainter p(96);
  const std::array<Vector2, 3> hat{Vector2(-0.45f, -0.35f), Vector2(0.1f, 0.9f), Vector2(0.45f, -0.35f)};
  p.FillPolygon(hat, kWhite);
  p.FillCapsule(Vector2(-0.8f, -0.45f), Vector2(0.8f, -0.45f), 0.12f, kWhite);
  p.FillCircle(Vector2(0.0f, 0.05f), 0.09f, kInk);
  return p;
}

// A rounded box from `min` to `max` (picture coordinates) with corners of radius `r`.
void FillRoundedBox(SpritePainter& p, const Vector2& min, const Vector2& max, float r, const engine::Color& color) {
  // Two crossing boxes leave four square notches, which the circles below fill. `r` must not
  // exceed half the shorter side, or a box would have its min beyond its max. The pieces overlap;
  // the callers here pass opaque colours.
  p.FillRect(Vector2(min.x + r, min.y), Vector2(max.x - r, max.y), color);
  p.FillRect(Vector2(min.x, min.y + r), Vector2(max.x, max.y - r), color);
  for (const float x : {min.x + r, max.x - r}) {
    for (const float y : {min.y + r, max.y - r}) {
      p.FillCircle(Vector2(x, y), r, color);
    }
  }
}

// The interface kit's two pictures, drawn in nine slices (kKitPixels square, the border kKitBorder pixels
// wide): a panel with a light rim round a darker face, and a button whose face stands on a darker lip.
constexpr int kKitPixels = 96;
// Has to be at least the 24-pixel corner radius, so that the curve lies inside the corner slices
// and does not stretch, and less than half the picture. With 30, a middle of 36 pixels is left.
constexpr float kKitBorder = 30.0f;
constexpr float kKitRadius = 0.5f;  // 24 of the picture's pixels

engine::Sprite KitPanel() {
  SpritePainter p(kKitPixels);
  FillRoundedBox(p, Vector2(-1.0f), Vector2(1.0f), kKitRadius, kWhite);
  const float rim = 0.07f;
  // Taking the rim off the radius too keeps both corner curves on one centre: -1 + 0.07 + 0.43 =
  // -0.5, the same as the outer box. The rim is therefore equally wide round the corners.
  FillRoundedBox(p, Vector2(-1.0f + rim), Vector2(1.0f - rim), kKitRadius - rim, engine::Color{0.84f, 0.84f, 0.84f, 1.0f});
  engine::Sprite sprite = ModelKit::Painted(p);
  sprite.border = kKitBorder;
  sprite.borderUnits = 30.0f;
  return sprite;
}

engine::Sprite KitButton() {
  SpritePainter p(kKitPixels);
  const float lip = 0.14f;
  // Both boxes have the same size, the white one moved up by `lip`. Painted second, it hides the
  // grey one except for a strip along the bottom, 0.14 * 48 = about 7 pixels high, well within the
  // border.
  FillRoundedBox(p, Vector2(-1.0f), Vector2(1.0f, 1.0f - lip), kKitRadius, engine::Color{0.62f, 0.62f, 0.62f, 1.0f});
  FillRoundedBox(p, Vector2(-1.0f, -1.0f + lip), Vector2(1.0f), kKitRadius, kWhite);
  engine::Sprite sprite = ModelKit::Painted(p);
  sprite.border = kKitBorder;
  sprite.borderUnits = 24.0f;
  return sprite;
}

// The behaviour icons as flat shapes standing in the x-y plane (facing -z), for content that shows them as
// meshes rather than billboards.
engine::Mesh StandingIcon(const std::string& which) {
  MeshBuilder b;
  // The shapes below are modelled lying flat: local y is the thickness, which this turn points at
  // the viewer, and local z becomes up. The pose stays in force for the whole mesh.
  b.SetTransform(MeshBuilder::Pose(Vector3(0.0f), Vector3(-90.0f, 0.0f, 0.0f)));
  b.SetColor(ModelKit::Tone(ModelKit::kDark)).Cylinder(Vector3(0.0f, 0.0f, 0.0f), 0.2f, 0.2f, 0.02f, 28);
  b.SetColor(ModelKit::Tone(ModelKit::kLight));
  if (which == ModelNames::kIconDontMove) {
    // Eight segments make this cylinder an octagon, the counterpart of the sprite's stop sign.
    b.Cylinder(Vector3(0.0f, 0.02f, 0.0f), 0.13f, 0.13f, 0.015f, 8);
  } else if (which == ModelNames::kIconTurnRight || which == ModelNames::kIconTurnLeft) {
    const bool right = which == ModelNames::kIconTurnRight;
    const float from = right ? 90.0f : 0.0f;
    b.Arc(Vector3(0.0f, 0.02f, 0.0f), 0.07f, 0.11f, 0.015f, from, from + 270.0f, 20);
    // The same construction as in TurnIcon: 0.09 is the middle of the band, and the end lies at
    // the top for both turns. The tangent is a quarter turn further on, so 450 degrees (+x) for
    // right and -90 (-x) for left.
    const Vector3 end = MeshBuilder::YawDirection(right ? from + 270.0f : from) * 0.09f;
    const Vector3 tangent = MeshBuilder::YawDirection((right ? from + 270.0f : from) + (right ? 90.0f : -90.0f));
    b.Arrow(Vector2(end.x, end.z), Vector2(end.x + tangent.x * 0.07f, end.z + tangent.z * 0.07f), 0.02f, 0.01f, 0.09f,
            0.07f, 0.015f);
  } else if (which == ModelNames::kIconStraightLine) {
    b.Arrow(Vector2(0.0f, 0.0f), Vector2(0.0f, 0.16f), 0.02f, 0.035f, 0.1f, 0.07f, 0.015f);
    b.Arrow(Vector2(0.0f, 0.0f), Vector2(0.0f, -0.16f), 0.02f, 0.035f, 0.1f, 0.07f, 0.015f);
  } else if (which == ModelNames::kIconFollowPlayer) {
    b.Sphere(Vector3(0.0f, 0.03f, 0.0f), Vector3(0.15f, 0.01f, 0.08f), 6, 20);
    // The pupil reaches a height of 0.045, above the lens's highest point of 0.04, so it is not
    // buried in it.
    b.SetColor(ModelKit::Tone(ModelKit::kBlack)).Cylinder(Vector3(0.0f, 0.035f, 0.0f), 0.05f, 0.05f, 0.01f, 16);
  } else {
    // An exclamation mark, meant for kIconFollowPlayerSeen. Any name not matched above also ends
    // up here, so a new icon needs its own branch.
    b.Box(Vector3(0.0f, 0.027f, 0.04f), Vector3(0.05f, 0.015f, 0.17f), 0.005f);
    b.Cylinder(Vector3(0.0f, 0.02f, -0.1f), 0.03f, 0.03f, 0.015f, 12);
  }
  return b.Build();
}

}  // namespace

// Sprites and meshes go to separate libraries, so a behaviour icon can use one name for both its
// billboard and its standing mesh.
void IconModels::Register() {
  auto& sprites = engine::SpriteLibrary::Get();
  const Vector2 iconSize(0.42f);
  SpritePainter dontMove = DontMoveIcon();
  sprites.Register(ModelNames::kIconDontMove, ModelKit::Painted(dontMove, iconSize));
  SpritePainter turnRight = TurnIcon(true);
  sprites.Register(ModelNames::kIconTurnRight, ModelKit::Painted(turnRight, iconSize));
  SpritePainter turnLeft = TurnIcon(false);
  sprites.Register(ModelNames::kIconTurnLeft, ModelKit::Painted(turnLeft, iconSize));
  SpritePainter straight = StraightLineIcon();
  sprites.Register(ModelNames::kIconStraightLine, ModelKit::Painted(straight, iconSize));
  SpritePainter follow = EyeIcon(false);
  sprites.Register(ModelNames::kIconFollowPlayer, ModelKit::Painted(follow, iconSize));
  SpritePainter seen = EyeIcon(true);
  sprites.Register(ModelNames::kIconFollowPlayerSeen, ModelKit::Painted(seen, iconSize));
  SpritePainter neutral = IconBackdrop();
  neutral.FillCircle(Vector2(0.0f), 0.2f, kWhite);
  sprites.Register(ModelNames::kIconBehavior, ModelKit::Painted(neutral, iconSize));

  SpritePainter knight = KnightIcon();
  sprites.Register(ModelNames::kIconKnight, ModelKit::Painted(knight));
  SpritePainter thief = ThiefIcon();
  sprites.Register(ModelNames::kIconThief, ModelKit::Painted(thief));
  SpritePainter wizard = WizardIcon();
  sprites.Register(ModelNames::kIconWizard, ModelKit::Painted(wizard));

  RulesPictures::Register();
  sprites.Register(ModelNames::kUiPanel, KitPanel());
  sprites.Register(ModelNames::kUiButton, KitButton());
  SpritePainter circle(64);
  circle.FillCircle(Vector2(0.0f), 0.97f, kWhite);
  sprites.Register(ModelNames::kUiCircle, ModelKit::Painted(circle));
  SpritePainter ring(64);
  ring.StrokeCircle(Vector2(0.0f), 0.88f, 0.16f, kWhite);
  sprites.Register(ModelNames::kUiRing, ModelKit::Painted(ring));
  // The same drawing as kUiCircle, under a name of its own.
  SpritePainter locatorDisc(64);
  locatorDisc.FillCircle(Vector2(0.0f), 0.97f, kWhite);
  sprites.Register(ModelNames::kLocatorDisc, ModelKit::Painted(locatorDisc));
  SpritePainter locatorRing(64);
  locatorRing.StrokeCircle(Vector2(0.0f), 0.9f, 0.14f, kWhite);
  sprites.Register(ModelNames::kLocatorRing, ModelKit::Painted(locatorRing));
  SpritePainter check(64);
  // Both strokes share the point (-0.15, -0.5), which joins them at the elbow.
  check.FillCapsule(Vector2(-0.6f, 0.0f), Vector2(-0.15f, -0.5f), 0.13f, kWhite);
  check.FillCapsule(Vector2(-0.15f, -0.5f), Vector2(0.65f, 0.55f), 0.13f, kWhite);
  sprites.Register(ModelNames::kUiCheck, ModelKit::Painted(check));
  SpritePainter arrow(64);
  // A solid triangle pointing right, despite the variable's name.
  const std::array<Vector2, 3> chevron{Vector2(-0.5f, 0.8f), Vector2(0.6f, 0.0f), Vector2(-0.5f, -0.8f)};
  arrow.FillPolygon(chevron, kWhite);
  sprites.Register(ModelNames::kUiArrow, ModelKit::Painted(arrow));
  SpritePainter track(64);
  track.FillCapsule(Vector2(-0.8f, 0.0f), Vector2(0.8f, 0.0f), 0.18f, kWhite);
  sprites.Register(ModelNames::kUiSliderTrack, ModelKit::Painted(track));
  SpritePainter handle(64);
  handle.FillCircle(Vector2(0.0f), 0.9f, kWhite)
      .StrokeCircle(Vector2(0.0f), 0.8f, 0.1f, engine::Color{0.0f, 0.0f, 0.0f, 0.3f});
  sprites.Register(ModelNames::kUiSliderHandle, ModelKit::Painted(handle));
  SpritePainter lock(64);
  // The shackle: from the left (270) over the top to the right (450, that is 90). It is centred at
  // y = 0.15, the body's top edge, so its ends stand on the body.
  lock.FillArc(Vector2(0.0f, 0.15f), 0.28f, 0.45f, 270.0f, 450.0f, kWhite)
      .FillRect(Vector2(-0.6f, -0.75f), Vector2(0.6f, 0.15f), kWhite);
  lock.FillCircle(Vector2(0.0f, -0.3f), 0.12f, kInk);
  sprites.Register(ModelNames::kUiLock, ModelKit::Painted(lock));
  SpritePainter star(64);
  const std::vector<Vector2> points = RegularPolygon(5, 0.95f, 0.0f);
  const std::vector<Vector2> inner = RegularPolygon(5, 0.38f, 36.0f);
  star.FillPolygon(inner, kWhite);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Point i stands between the inner corners 36 degrees before and after it. Adding 4 modulo 5
    // steps back by one without going below zero in an unsigned index: point 0 uses inner corners
    // 4 and 0.
    const std::array<Vector2, 3> tip{inner[(i + 4) % 5], points[i], inner[i]};
    star.FillPolygon(tip, kWhite);
  }
  sprites.Register(ModelNames::kUiStar, ModelKit::Painted(star));

  auto& meshes = engine::MeshLibrary::Get();
  // kIconBehavior is not in this list and has only a sprite. Each name serves both as the library
  // key and as the choice of shape.
  for (const char* name :
       {ModelNames::kIconDontMove, ModelNames::kIconTurnRight, ModelNames::kIconTurnLeft, ModelNames::kIconStraightLine,
        ModelNames::kIconFollowPlayer, ModelNames::kIconFollowPlayerSeen}) {
    meshes.Register(name, StandingIcon(name));
  }
}

}  // namespace game
