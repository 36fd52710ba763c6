// The rules' pictures.
#include "game/ui/RulesPictures.h"

#include <array>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpritePainter.h"

namespace game {
namespace {
using engine::SpritePainter;
using engine::Vector2;
// Builds four pictures from plain shapes and puts them in the sprite library under the header's
// names. Each picture's function fills its own painter, with later shapes covering earlier ones,
// and hands the painter back. Register then has Painted turn each painter into a sprite and stores
// it.
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kShade{0.62f, 0.62f, 0.62f, 1.0f};
constexpr engine::Color kInk{0.08f, 0.08f, 0.1f, 1.0f};

// The painter comes in by non-const reference, so a temporary such as the result of Gem() cannot
// be passed directly; Register gives each painter a name first.
engine::Sprite Painted(SpritePainter& painter) {
  engine::Sprite sprite;
  sprite.image = painter.Take();
  return sprite;
}

SpritePainter Gem() {
  SpritePainter p(96);
  // The sixth point repeats the first and closes an outline of five corners.
  const std::array<Vector2, 6> stone{Vector2(-0.5f, 0.35f), Vector2(-0.2f, 0.65f), Vector2(0.2f, 0.65f),
                                     Vector2(0.5f, 0.35f), Vector2(0.0f, -0.75f), Vector2(-0.5f, 0.35f)};
  p.FillPolygon(stone, kWhite);
  // This triangle covers all of the stone below height 0.35, so only the crown from 0.35 to 0.65
  // stays white.
  const std::array<Vector2, 3> facet{Vector2(-0.5f, 0.35f), Vector2(0.5f, 0.35f), Vector2(0.0f, -0.75f)};
  p.FillPolygon(facet, kShade);
  return p;
}

SpritePainter Column() {
  SpritePainter p(96);
  p.FillRect(Vector2(-0.6f, 0.6f), Vector2(0.6f, 0.8f), kWhite);
  p.FillRect(Vector2(-0.42f, -0.6f), Vector2(0.42f, 0.6f), kShade);
  p.FillRect(Vector2(-0.6f, -0.8f), Vector2(0.6f, -0.6f), kWhite);
  // A crack down its shaft.
  p.FillCapsule(Vector2(0.05f, 0.5f), Vector2(-0.12f, 0.05f), 0.05f, kInk);
  // Starts at the point where the first stroke ends, so the crack bends without a gap.
  p.FillCapsule(Vector2(-0.12f, 0.05f), Vector2(0.1f, -0.4f), 0.05f, kInk);
  return p;
}

SpritePainter Turntable() {
  SpritePainter p(96);
  p.FillCircle(Vector2(0.0f), 0.8f, kShade);
  p.FillArc(Vector2(0.0f), 0.45f, 0.62f, 20.0f, 290.0f, kWhite);
  // The tip at height 0.53 lies near the middle of the band from 0.45 to 0.62, and the base from
  // 0.35 to 0.72 overlaps it on both sides, which makes the arc an arrow.
  const std::array<Vector2, 3> head{Vector2(-0.2f, 0.72f), Vector2(-0.2f, 0.35f), Vector2(0.15f, 0.53f)};
  p.FillPolygon(head, kWhite);
  return p;
}

SpritePainter Plate() {
  SpritePainter p(96);
  p.FillRect(Vector2(-0.75f, -0.45f), Vector2(0.75f, 0.25f), kShade);
  p.FillRect(Vector2(-0.6f, 0.25f), Vector2(0.6f, 0.45f), kWhite);
  p.FillCapsule(Vector2(0.0f, 0.95f), Vector2(0.0f, 0.6f), 0.08f, kWhite);
  return p;
}
}  // namespace

void RulesPictures::Register() {
  auto& sprites = engine::SpriteLibrary::Get();
  SpritePainter gem = Gem();
  sprites.Register(kGem, Painted(gem));
  SpritePainter column = Column();
  sprites.Register(kColumn, Painted(column));
  SpritePainter turntable = Turntable();
  sprites.Register(kTurntable, Painted(turntable));
  SpritePainter plate = Plate();
  sprites.Register(kPlate, Painted(plate));
}

}  // namespace game
