// The templates that levels are built from: a waypoint with its models and connector lines, heroes and
// enemies of each class, and the scene-wide objects every scene has.
#pragma once

#include "engine/core/Prefab.h"
#include "game/characters/Character.h"

namespace game {

// Each template is made once per process and shared, so its identity number stays the same. The visuals
// are MeshRenderer and SpriteRenderer names of the procedural libraries.
class ContentTemplates {
 public:
  static constexpr float kLineLength = 0.5f;  // a half-line, from the centre to the middle of a link

  // Tagged "Waypoint": Waypoint and WaypointConnectors with the four column models, the centre marker,
  // four hidden half-lines, a hidden slide arrow and a hidden goal marker.
  static const engine::Prefab& WaypointTemplate();
  // Tagged "Player": a Player with its model, highlight marker and intro particles.
  static const engine::Prefab& HeroTemplate(Character::CharacterClass characterClass);
  // Tagged "Enemy": a BasicEnemy with its model, highlight marker, behaviour display and intro particles.
  static const engine::Prefab& EnemyTemplate(Character::CharacterClass characterClass);
  static const engine::Prefab& TurnControllerTemplate();
  static const engine::Prefab& ScreenFaderTemplate();
  // Tagged "MainCamera": the camera with its camera controller.
  static const engine::Prefab& MainCameraTemplate();
  static const engine::Prefab& LevelAreaTemplate();
};

}  // namespace game
