// The templates that levels are built from: a waypoint with its models and connector lines, heroes and
// enemies of each class, and the scene-wide objects every scene has.
#pragma once

#include <string>

#include "engine/core/Prefab.h"
#include "game/characters/Character.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

// Each template is made once per process and shared, so its identity number stays the same. The visuals
// are MeshRenderer and SpriteRenderer names of the procedural libraries.
class ContentTemplates {
 public:
  static constexpr float kLineLength = 0.5f;  // a half-line, from the centre to the middle of a link

  // Whether what this thread builds and plays is for the rules alone (the solver's worlds): then a waypoint
  // has no models, centre marker, lines or markers, a character no model, animations, highlight, particles
  // or behaviour display, a projectile no model and no impact effect, and the pooler files no hero
  // indicators and no audio emitters. Nothing of that is read by the rules: every part is looked up as
  // optional. A level cleared there saves no progress and reports nothing.
  static void SetRulesOnly(bool rulesOnly);
  static bool RulesOnly();

  // The parts of a waypoint beside its centre marker and its four half-lines. A level's waypoint gets only
  // those it can ever show: a big board then makes seven objects per waypoint instead of twelve.
  struct WaypointParts {
    bool tile = true;     // the model of an unbreakable waypoint
    bool columns = true;  // the three models of a breakable column
    bool arrow = true;    // the slide arrow (hidden until a mover shows it)
    bool goal = true;     // the goal marker (hidden)
    // The half-lines shown from the start, one bit per direction (1 << Direction); the others are hidden.
    unsigned shownLines = 0;
  };
  // Tagged "Waypoint": Waypoint and WaypointConnectors with the tile and the three column models, the
  // centre marker, four hidden half-lines, a hidden slide arrow and a hidden goal marker.
  static const engine::Prefab& WaypointTemplate();
  // A waypoint named `name` with the given parts, as WaypointTemplate's copies are made (the models in the
  // same order, each part that is left out simply missing); its creation steps wait for the open build.
  static engine::GameObject& CreateWaypoint(engine::Scene& scene, const std::string& name, const WaypointParts& parts);
  // Tagged "Player": a Player with its model, highlight marker and intro particles.
  static const engine::Prefab& HeroTemplate(Character::CharacterClass characterClass);
  // Tagged "Enemy": a BasicEnemy with its model, highlight marker, behaviour display and intro particles.
  static const engine::Prefab& EnemyTemplate(Character::CharacterClass characterClass);
  static const engine::Prefab& TurnControllerTemplate();
  static const engine::Prefab& ScreenFaderTemplate();
  // Tagged "MainCamera": the camera with its camera controller.
  static const engine::Prefab& MainCameraTemplate();
  static const engine::Prefab& LevelAreaTemplate();

  // The four projectiles a distant kill throws, named "projectile.bolt.hero", "projectile.bolt.enemy",
  // "projectile.dagger.hero" and "projectile.dagger.enemy": the bolt or dagger model tinted by side, with
  // its mover and the impact effect.
  enum class Projectile { HeroBolt, EnemyBolt, HeroDagger, EnemyDagger };
  static const engine::Prefab& ProjectileTemplate(Projectile kind);
  // A burst of sparks where a projectile lands; the projectile's mover destroys each copy after a second.
  static const engine::Prefab& ImpactEffectTemplate();
  // A chaser's "!" that pops up above it and removes itself when its animation ends.
  static const engine::Prefab& ExclamationMarkTemplate();
  // The marker on the tile the hero is heading to, shown by its flag "Active".
  static const engine::Prefab& DestinationMarkerTemplate();
  // The scene's pooler with the projectile and audio-emitter templates.
  static const engine::Prefab& PoolerTemplate();
  static const engine::Prefab& AudioEmitterTemplate();
  // The indicator of an off-screen hero, and the canvas tagged "PlayerLocators" the pooler puts them on.
  static const engine::Prefab& PlayerLocatorTemplate();
  static const engine::Prefab& PlayerLocatorCanvasTemplate();
  static const engine::Prefab& SoundManagerTemplate();
  // A level's input manager: taps, pans and pinches of the pointer.
  static const engine::Prefab& InputManagerTemplate();
  // A level's solution manager with its next-step marker (flag "Active") as the child "SolutionMarker",
  // and the tutorial canvas with the panel "TutorialPanel" (hidden until a step with a text is shown), its
  // text, and the label "TutorialLabel". The level's steps and texts are filled in by the scene builder.
  static const engine::Prefab& SolutionManagerTemplate();
};

}  // namespace game
