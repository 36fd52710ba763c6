// Templates built in code.
#include "game/content/ContentTemplates.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/board/WaypointConnectors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/camera/InputManager.h"
#include "game/camera/KeyboardControls.h"
#include "game/camera/LevelArea.h"
#include "game/camera/PlayerLocatorTemplate.h"
#include "game/audio/SoundManagerFactory.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/MoveThrownObject.h"
#include "game/characters/Player.h"
#include "game/content/CharacterAnimations.h"
#include "game/content/ContentNames.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/models/ModelNames.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"
#include "game/turns/GameManager.h"
#include "game/ui/ScreenFader.h"
#include "game/models/ModelPalette.h"
#include "game/ui/UiPalette.h"

namespace game {
namespace {
using Class = Character::CharacterClass;

// Builds the game's objects in code instead of loading them from asset files. Each template
// function makes its prefab once, on the first call, and hands out the same one from then on; the
// prefab's build function later fills an object with components and children and stores pointers
// to those children in the components that drive them. The waypoint, character, projectile and
// pooler builds also look at a per-thread switch and leave out the presentation when it is set.
// Because the switch is read while an object is being built, not when its prefab is made, one
// shared prefab serves both kinds of build.
const engine::Color kStone{0.62f, 0.60f, 0.56f, 1.0f};
const engine::Color kLine{0.93f, 0.89f, 0.74f, 1.0f};
const engine::Color kMarker{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kGoal{0.98f, 0.80f, 0.22f, 1.0f};
const engine::Color kHero{0.28f, 0.52f, 0.88f, 1.0f};
const engine::Color kEnemy{0.82f, 0.26f, 0.22f, 1.0f};
const engine::Color kHighlight{1.0f, 0.92f, 0.45f, 1.0f};
const engine::Color kDestination{0.40f, 1.00f, 0.55f, 1.0f};
const engine::Color kHeroProjectile{0.55f, 0.80f, 1.00f, 1.0f};
const engine::Color kEnemyProjectile{1.00f, 0.45f, 0.30f, 1.0f};
const engine::Color kSpark{1.00f, 0.85f, 0.50f, 1.0f};
const engine::Color kSolutionStep{0.45f, 0.85f, 1.00f, 1.0f};
const engine::Color kPanel = UiPalette::kPanel;
const engine::Color kPanelText{1.0f, 1.0f, 1.0f, 1.0f};
// Lifts flat drawings off the tile so that they do not fight with its surface for the same depth.
// The layers build on it: lines and centre marks at 0.02, reach marks at 0.035 and the highlight
// ring at twice this height, 0.04. A change here has to keep that order.
constexpr float kLineHeight = 0.02f;
// The hero indicators draw above the board's other interface.
constexpr int kLocatorCanvasOrder = 10;
// The tutorial panel draws over the board, under the hero indicators.
constexpr int kTutorialCanvasOrder = 5;

// Kept per thread because the prefabs are shared by the whole process: one thread can build bare
// objects for the rules while another builds complete ones from the same prefabs.
thread_local bool rulesOnlyBuild = false;

// The child is made in the parent's own scene and hangs under its transform, so positions set on
// it afterwards with SetLocalPosition are relative to the parent.
engine::GameObject& Child(engine::GameObject& parent, std::string name, bool active = true) {
  return parent.scene().CreateGameObject(std::move(name), &parent.transform(), active);
}

engine::GameObject& MeshChild(engine::GameObject& parent, std::string name, std::string mesh,
                              const engine::Color& color, bool active = true) {
  engine::GameObject& child = Child(parent, std::move(name), active);
  child.AddComponent<engine::MeshRenderer>(std::move(mesh), color);
  return child;
}

engine::GameObject& SpriteChild(engine::GameObject& parent, std::string name, std::string sprite,
                                const engine::Color& color, bool active = true) {
  engine::GameObject& child = Child(parent, std::move(name), active);
  child.AddComponent<engine::SpriteRenderer>(std::move(sprite), color);
  return child;
}

// A waypoint's half-line toward one direction: its name and its pose, worked out once for every waypoint.
struct HalfLine {
  Direction direction;
  std::string name;
  engine::Vector3 position;
  engine::Quaternion rotation;
};

// Made on the first call and then only read, so building a waypoint costs no name or rotation
// work.
const std::array<HalfLine, 4>& HalfLines() {
  static const std::array<HalfLine, 4> lines = [] {
    std::array<HalfLine, 4> made;
    const Direction order[] = {Direction::Up, Direction::Right, Direction::Down, Direction::Left};
    for (std::size_t i = 0; i < made.size(); ++i) {
      // The mesh is later stretched to kLineLength, so its middle belongs half that length out:
      // for a length of 0.5 the middle is at 0.25 and the line covers 0 to 0.5. The yaw takes the
      // direction's enum value as a number of quarter turns, so a value of 1 gives 90 degrees;
      // renumbering Direction would turn the lines the wrong way.
      const Direction dir = order[i];
      // The half-line starts at the centre and reaches the middle of the link.
      made[i] = {dir, "line" + std::string(DirectionUtils::Name(dir)),
                 DirectionUtils::GetDirectionVector(dir) * (ContentTemplates::kLineLength * 0.5f) +
                     engine::Vector3(0.0f, kLineHeight, 0.0f),
                 engine::Quaternions::Yaw(static_cast<float>(static_cast<int>(dir)) * 90.0f)};
    }
    return made;
  }();
  return lines;
}

// Puts the rule component and its connectors on the object first, then adds the visible parts that
// were asked for. A part that is left out leaves its pointer in Waypoint or WaypointConnectors as
// the component set it up.
void BuildWaypoint(engine::GameObject& object, const ContentTemplates::WaypointParts& parts) {
  Waypoint& waypoint = object.AddComponent<Waypoint>();
  WaypointConnectors& connectors = object.AddComponent<WaypointConnectors>();
  // Both components are already in place here, so the board's rules have their waypoint; only the
  // drawn children and the pointers to them are skipped.
  if (rulesOnlyBuild) {
    return;
  }
  if (parts.tile) {
    waypoint.normal = &MeshChild(object, "normal", "tile", kStone);
    // The lookup cannot come back empty, since MeshChild has just added the renderer; the same
    // holds for the lines below.
    waypoint.normal->GetComponent<engine::MeshRenderer>()->castsShadows = false;
  }
  if (parts.columns) {
    // All three stages of the column are made now and kept switched off, so that showing a stage
    // later only takes an activation.
    waypoint.break1 = &MeshChild(object, "break1", "column.intact", kStone, false);
    waypoint.break2 = &MeshChild(object, "break2", "column.cracked", kStone, false);
    waypoint.break3 = &MeshChild(object, "break3", "column.broken", kStone, false);
  }
  engine::GameObject& center = SpriteChild(object, "center", "marker.center", kMarker);
  center.transform().SetLocalPosition({0.0f, kLineHeight, 0.0f});
  connectors.center = &center;
  for (const HalfLine& half : HalfLines()) {
    const Direction dir = half.direction;
    // Bit n of the mask stands for the direction whose enum value is n: a mask of 5 (binary 101)
    // shows the lines of values 0 and 2. The other two are still built and stored in the
    // connectors, only switched off, so a link can be shown later without making anything.
    const bool shown = (parts.shownLines & (1u << static_cast<unsigned>(dir))) != 0;
    engine::GameObject& line = MeshChild(object, half.name, "connector.half", kLine, shown);
    line.GetComponent<engine::MeshRenderer>()->castsShadows = false;
    line.transform().SetLocalPosition(half.position);
    line.transform().SetLocalRotation(half.rotation);
    // The stretch is along the line's own z axis, before its yaw, so one scale fits all four
    // directions.
    line.transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, ContentTemplates::kLineLength));
    *(dir == Direction::Up      ? &connectors.lineUp
      : dir == Direction::Right ? &connectors.lineRight
      : dir == Direction::Down  ? &connectors.lineDown
                                : &connectors.lineLeft) = &line;
  }
  if (parts.arrow) {
    engine::GameObject& arrow = SpriteChild(object, "moveDirection", "arrow", kMarker, false);
    arrow.transform().SetLocalPosition({0.0f, kLineHeight, 0.0f});
    connectors.moveDirection = &arrow;
  }
  // Unlike the arrow, the goal marker is not stored in any member here; its name sets it apart
  // from the other children. It starts switched off.
  if (parts.goal) {
    SpriteChild(object, "goal", "marker.goal", kGoal, false).transform().SetLocalPosition({0.0f, kLineHeight, 0.0f});
  }
}

// The parts every character has: the model with its state machine, the highlight marker and the particles
// of the level intro.
// The model's state machine moves the "model" node; the visible mesh is its child "body", which the death
// blink switches off and on without restarting the state machine.
void BuildCharacterParts(engine::GameObject& object, Character& character, const std::string& mesh,
                         const engine::Color& color) {
  engine::GameObject& model = Child(object, "model");
  MeshChild(model, "body", mesh, color);
  // The animator sits on the outer node and the mesh on the inner one. Joining them would make
  // switching off the mesh switch off the state machine as well.
  character.anim = &model.AddComponent<engine::Animator>(CharacterAnimations::Character());
  engine::GameObject& marker = SpriteChild(object, "highlight", ModelNames::kHighlight, kHighlight);
  marker.transform().SetLocalPosition({0.0f, kLineHeight * 2.0f, 0.0f});
  character.highlightedAnim = &marker.AddComponent<engine::Animator>(CharacterAnimations::HighlightMarker());
  // The effect's object starts switched off, so its settings below are all in place before it can
  // play.
  engine::GameObject& particles = Child(object, "introParticles", false);
  auto& effect = particles.AddComponent<engine::ParticleSystem>();
  effect.duration = 1.5f;
  effect.loop = false;
  effect.maxParticles = 48;
  // Over 1.5 seconds this rate gives 24 * 1.5 = 36 particles, below the limit of 48, so none is
  // held back. With lifetimes of at most 1.2 seconds the last one is gone about 2.7 seconds after
  // the start.
  effect.rateOverTime = 24.0f;
  effect.startLifetime = engine::ParticleSystem::Range(0.6f, 1.2f);
  effect.startSpeed = engine::ParticleSystem::Range(0.4f, 1.0f);
  effect.startSize = engine::ParticleSystem::Range(0.05f, 0.12f);
  effect.startColor = color;
  character.levelIntroParticles = &effect;
}

engine::Prefab MakeHero(Class characterClass) {
  engine::Prefab prefab;
  prefab.name = "Hero " + std::string(ContentNames::ClassName(characterClass));
  prefab.tag = "Player";
  // The class is captured by value because the build function runs long after this call has
  // returned.
  prefab.build = [characterClass](engine::GameObject& object) {
    Player& player = object.AddComponent<Player>();
    // Class and behaviour are set before the rules-only exit, since the rules need them in both
    // kinds of build.
    player.characterClass = characterClass;
    player.behavior = Behavior::PlayedByHuman;
    if (rulesOnlyBuild) {
      return;
    }
    // The mesh name is put together from side and class, so the knight gets "hero.knight"; a new
    // class needs a model under the name this gives.
    BuildCharacterParts(object, player, "hero." + ContentNames::Lower(ContentNames::ClassName(characterClass)), kHero);
  };
  return prefab;
}

// Works like MakeHero with the enemy's colour and mesh names, and adds the behaviour icon. The
// behaviour itself is not set here, only the class, so whoever places the enemy has to choose it.
engine::Prefab MakeEnemy(Class characterClass) {
  engine::Prefab prefab;
  prefab.name = "Enemy " + std::string(ContentNames::ClassName(characterClass));
  prefab.tag = "Enemy";
  prefab.build = [characterClass](engine::GameObject& object) {
    BasicEnemy& enemy = object.AddComponent<BasicEnemy>();
    enemy.characterClass = characterClass;
    if (rulesOnlyBuild) {
      return;
    }
    BuildCharacterParts(object, enemy, "enemy." + ContentNames::Lower(ContentNames::ClassName(characterClass)), kEnemy);
    engine::GameObject& display = SpriteChild(object, "behaviorDisplay", "behavior.icon", kMarker, false);
    display.GetComponent<engine::SpriteRenderer>()->billboard = true;
    // Low at the front right corner of the enemy's own tile (along the world's axes, BasicEnemy keeps it
    // there): seen from the board's camera it covers neither the enemy nor the tile behind it.
    display.transform().SetLocalPosition({0.38f, 0.35f, -0.38f});
    // This icon is a child of the display, so it can be seen only while the display itself is
    // switched on. Each sprite needs its own billboard flag, as the parent's flag belongs to the
    // parent's renderer.
    SpriteChild(display, "seen", ModelNames::kIconFollowPlayerSeen, kMarker, false)
        .GetComponent<engine::SpriteRenderer>()
        ->billboard = true;
    enemy.behaviorDisplayAnim = &display.AddComponent<engine::Animator>(CharacterAnimations::BehaviorDisplay());
    // A plain pointer is enough, because the template is a function's static object and outlives
    // every enemy in a scene.
    enemy.exclamationMarkTemplate = &ContentTemplates::ExclamationMarkTemplate();
  };
  return prefab;
}

engine::Prefab MakeProjectile(const std::string& name, const char* mesh, const engine::Color& color) {
  engine::Prefab prefab;
  prefab.name = name;
  // The mesh name is captured as a bare pointer, so it has to outlive the prefab; the callers pass
  // constants from ModelNames. A temporary string's characters would be gone by the time of the
  // first build.
  prefab.build = [mesh, color](engine::GameObject& object) {
    // The mover is added in both kinds of build, so a thrown object still flies when only the
    // rules run; what goes is its mesh and the effect at the end of the flight.
    if (rulesOnlyBuild) {
      object.AddComponent<MoveThrownObject>();
      return;
    }
    object.AddComponent<engine::MeshRenderer>(mesh, color);
    object.AddComponent<MoveThrownObject>().effectAtDestinationTemplate = &ContentTemplates::ImpactEffectTemplate();
  };
  return prefab;
}

// Returns a reference to one of its arguments, so they must outlive the result, as the static
// prefabs of the callers do. A value outside the enum ends up with the knight.
const engine::Prefab& ByClass(const engine::Prefab& knight, const engine::Prefab& thief, const engine::Prefab& wizard,
                              Class characterClass) {
  switch (characterClass) {
    case Class::Thief:
      return thief;
    case Class::Wizard:
      return wizard;
    case Class::Knight:
      break;
  }
  return knight;
}
}  // namespace

// Works for the calling thread only and stays until it is set again. Objects already built do not
// change, so it has to be set before the scene is built.
void ContentTemplates::SetRulesOnly(bool rulesOnly) { rulesOnlyBuild = rulesOnly; }

bool ContentTemplates::RulesOnly() { return rulesOnlyBuild; }

const engine::Prefab& ContentTemplates::WaypointTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "Waypoint";
    p.tag = "Waypoint";
    // Default parts are used here; a caller that wants other parts goes through CreateWaypoint.
    p.build = [](engine::GameObject& object) { BuildWaypoint(object, WaypointParts{}); };
    return p;
  }();
  return prefab;
}

// Builds a waypoint directly, without a prefab, because its parts differ from call to call; the
// tag a prefab would carry is therefore set by hand. BuildWaypoint's early exit returns to this
// function, so EndBuild follows BeginBuild in a rules-only build too.
engine::GameObject& ContentTemplates::CreateWaypoint(engine::Scene& scene, const std::string& name,
                                                     const WaypointParts& parts) {
  scene.BeginBuild();
  engine::GameObject& object = scene.CreateGameObject(name);
  object.SetTag("Waypoint");
  BuildWaypoint(object, parts);
  scene.EndBuild();
  return object;
}

// The first call makes the prefabs of all three classes, whichever one is asked for, and later
// calls only choose among them.
const engine::Prefab& ContentTemplates::HeroTemplate(Class characterClass) {
  static const engine::Prefab knight = MakeHero(Class::Knight);
  static const engine::Prefab thief = MakeHero(Class::Thief);
  static const engine::Prefab wizard = MakeHero(Class::Wizard);
  return ByClass(knight, thief, wizard, characterClass);
}

const engine::Prefab& ContentTemplates::EnemyTemplate(Class characterClass) {
  static const engine::Prefab knight = MakeEnemy(Class::Knight);
  static const engine::Prefab thief = MakeEnemy(Class::Thief);
  static const engine::Prefab wizard = MakeEnemy(Class::Wizard);
  return ByClass(knight, thief, wizard, characterClass);
}

const engine::Prefab& ContentTemplates::TurnControllerTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "GameManager";
    p.build = [](engine::GameObject& object) { object.AddComponent<GameManager>(); };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::ScreenFaderTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "ScreenFader";
    p.build = [](engine::GameObject& object) {
      ScreenFader& fader = object.AddComponent<ScreenFader>();
      // The screen starts fully covered and clears at once over half a second, so a scene opens
      // out of the fade.
      fader.startAlpha = 1.0f;
      fader.targetAlpha = 0.0f;
      fader.delay = 0.0f;
      fader.timeToFade = 0.5f;
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::MainCameraTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "Main Camera";
    p.tag = "MainCamera";
    p.build = [](engine::GameObject& object) {
      auto& camera = object.AddComponent<engine::Camera>();
      camera.backgroundColor = ModelPalette::kSkyTop;
      camera.horizonColor = ModelPalette::kSkyHorizon;
      object.AddComponent<CameraController>();
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::LevelAreaTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "LevelArea";
    p.build = [](engine::GameObject& object) { object.AddComponent<LevelArea>(); };
    return p;
  }();
  return prefab;
}

// The mesh tells the weapon and the colour tells the side, so four prefabs come from two meshes
// and two colours. The switch has no default, which lets the compiler warn when a new kind is not
// handled; the enemy's dagger is reached by leaving the switch.
const engine::Prefab& ContentTemplates::ProjectileTemplate(Projectile kind) {
  static const engine::Prefab heroBolt = MakeProjectile("projectile.bolt.hero", ModelNames::kBolt, kHeroProjectile);
  static const engine::Prefab enemyBolt = MakeProjectile("projectile.bolt.enemy", ModelNames::kBolt, kEnemyProjectile);
  static const engine::Prefab heroDagger =
      MakeProjectile("projectile.dagger.hero", ModelNames::kDagger, kHeroProjectile);
  static const engine::Prefab enemyDagger =
      MakeProjectile("projectile.dagger.enemy", ModelNames::kDagger, kEnemyProjectile);
  switch (kind) {
    case Projectile::HeroBolt:
      return heroBolt;
    case Projectile::EnemyBolt:
      return enemyBolt;
    case Projectile::HeroDagger:
      return heroDagger;
    case Projectile::EnemyDagger:
      break;
  }
  return enemyDagger;
}

const engine::Prefab& ContentTemplates::ImpactEffectTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "effect.impact";
    p.build = [](engine::GameObject& object) {
      object.AddComponent<engine::MeshRenderer>(ModelNames::kImpact, kSpark);
      auto& sparks = object.AddComponent<engine::ParticleSystem>();
      sparks.duration = 0.3f;
      sparks.loop = false;
      sparks.maxParticles = 24;
      // Nothing is given off over time: the single burst at time 0 makes all 16 sparks, within the
      // limit of 24, and the longest-lived is gone after half a second.
      sparks.rateOverTime = 0.0f;
      sparks.bursts.push_back(engine::ParticleSystem::Burst{0.0f, 16});
      sparks.shape.type = engine::ParticleShapeType::Sphere;
      sparks.shape.radius = 0.05f;
      sparks.startLifetime = engine::ParticleSystem::Range(0.2f, 0.5f);
      sparks.startSpeed = engine::ParticleSystem::Range(0.8f, 2.0f);
      sparks.startSize = engine::ParticleSystem::Range(0.03f, 0.07f);
      sparks.startColor = kSpark;
      sparks.fadeToEndColor = true;
      sparks.sprite = ModelNames::kSpark;
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::ExclamationMarkTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "ExclamationMark";
    p.build = [](engine::GameObject& object) {
      // The picture is a child, so its clip and its height of 1.5 stay apart from the outer
      // object, which is the one placed in the scene and returned to the pool. The event handler
      // therefore captures the outer object and not the mark; the reference holds because the
      // animator lives beneath that object.
      engine::GameObject& mark = SpriteChild(object, "mark", ModelNames::kIconFollowPlayerSeen, kEnemy);
      mark.GetComponent<engine::SpriteRenderer>()->billboard = true;
      mark.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
      auto& animator = mark.AddComponent<engine::Animator>(CharacterAnimations::ExclamationMark());
      // The copy goes back to the pool when its pop has played.
      animator.SetEventHandler("End", [&object] { ObjectsPool::AddInstance(object); });
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::DestinationMarkerTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "PlayerDestination";
    p.build = [](engine::GameObject& object) {
      object.AddComponent<engine::MeshRenderer>(ModelNames::kDestination, kDestination);
      object.AddComponent<engine::Animator>(CharacterAnimations::DestinationMarker());
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::PoolerTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "ObjectsPooler";
    p.build = [](engine::GameObject& object) {
      ObjectsPooler& pooler = object.AddComponent<ObjectsPooler>();
      // The four projectiles are set before the rules-only exit, because shots are fired in both
      // kinds of build; sound and indicator templates come after it.
      pooler.heroWizardBoltTemplate = ProjectileTemplate(Projectile::HeroBolt);
      pooler.enemyWizardBoltTemplate = ProjectileTemplate(Projectile::EnemyBolt);
      pooler.heroThiefDaggerTemplate = ProjectileTemplate(Projectile::HeroDagger);
      pooler.enemyThiefDaggerTemplate = ProjectileTemplate(Projectile::EnemyDagger);
      if (rulesOnlyBuild) {
        pooler.presentation = false;  // no sounds are played and no indicator is shown
        return;
      }
      pooler.audioClipTempTemplate = AudioEmitterTemplate();
      pooler.playerLocatorTemplate = PlayerLocatorTemplate();
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::PlayerLocatorTemplate() {
  // The namespace has to be written out: inside this class the plain name means this very function
  // and hides the class of the same name.
  static const engine::Prefab prefab = game::PlayerLocatorTemplate::Make();
  return prefab;
}

const engine::Prefab& ContentTemplates::PlayerLocatorCanvasTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "PlayerLocators";
    // The tag comes from the pooler's own constant, so that the canvas and the code that looks for
    // it cannot drift apart.
    p.tag = ObjectsPooler::kPlayerLocatorsTag;
    p.build = [](engine::GameObject& object) {
      object.AddComponent<engine::RectTransform>();
      // Order 10 puts this canvas above the tutorial's, which has 5, so an indicator at the top
      // edge is not covered by the panel.
      object.AddComponent<engine::Canvas>().sortingOrder = kLocatorCanvasOrder;
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ContentTemplates::AudioEmitterTemplate() {
  static const engine::Prefab prefab = SoundManagerFactory::AudioEmitterTemplate();
  return prefab;
}

const engine::Prefab& ContentTemplates::SoundManagerTemplate() {
  static const engine::Prefab prefab = SoundManagerFactory::SoundManagerTemplate();
  return prefab;
}

const engine::Prefab& ContentTemplates::InputManagerTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "InputManager";
    p.build = [](engine::GameObject& object) {
      object.AddComponent<InputManager>();
      object.AddComponent<KeyboardControls>();
    };
    return p;
  }();
  return prefab;
}

namespace {
engine::Text& AddText(engine::GameObject& object, int fontSize, engine::TextAnchor alignment) {
  engine::Text& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.color = kPanelText;
  // The text takes no pointer hits, so a tap on it is not caught by the interface.
  text.raycastTarget = false;
  return text;
}

// The canvas across the top of the screen: the panel with the current step's text, and the label that
// tells a tutorial level.
void BuildTutorialCanvas(engine::GameObject& canvasObject, LevelSolutionManager& manager) {
  canvasObject.AddComponent<engine::RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kTutorialCanvasOrder;

  engine::GameObject& panel = Child(canvasObject, "TutorialPanel", false);
  auto& panelRect = panel.AddComponent<engine::RectTransform>();
  // The anchors span 5 to 95 percent of the width, and the zero width in sizeDelta adds nothing to
  // that: a canvas 1000 units wide gives a panel of 900. With the pivot on its top edge, the panel
  // covers the band from 20 to 190 units below the top of the screen.
  panelRect.SetAnchors({0.05f, 1.0f}, {0.95f, 1.0f});
  panelRect.pivot = {0.5f, 1.0f};
  panelRect.anchoredPosition = {0.0f, -20.0f};
  panelRect.sizeDelta = {0.0f, 170.0f};
  panel.AddComponent<engine::Image>(ModelNames::kUiPanel, kPanel).raycastTarget = false;
  engine::GameObject& textObject = Child(panel, "Text");
  auto& textRect = textObject.AddComponent<engine::RectTransform>();
  textRect.StretchToParent();
  // Set after the stretch, so that the stretch cannot overwrite it. Negative values shrink the
  // text area against the panel: one of 900 by 170 leaves 840 by 140 for the text.
  textRect.sizeDelta = {-60.0f, -30.0f};
  // The manager is given the panel, not the canvas object. Hiding the panel between steps thus
  // leaves the label, its sibling, as it is.
  manager.tutorialCanvas = &panel;
  manager.tutorialText = &AddText(textObject, 40, engine::TextAnchor::MiddleCenter);

  engine::GameObject& label = Child(canvasObject, "TutorialLabel", false);
  auto& labelRect = label.AddComponent<engine::RectTransform>();
  // Both anchors and the pivot are the lower left corner, so the label keeps its size and its
  // 40-unit margins on every screen shape.
  labelRect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  labelRect.pivot = {0.0f, 0.0f};
  labelRect.anchoredPosition = {40.0f, 40.0f};
  labelRect.sizeDelta = {400.0f, 60.0f};
  manager.tutorialIndicatorText = &AddText(label, 40, engine::TextAnchor::LowerLeft);
  manager.tutorialIndicatorText->SetText("Tutorial");
}
}  // namespace

const engine::Prefab& ContentTemplates::SolutionManagerTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "LevelSolutionManager";
    p.build = [](engine::GameObject& object) {
      LevelSolutionManager& manager = object.AddComponent<LevelSolutionManager>();
      // The marker is placed in world space on each step; the manager stands at the origin.
      engine::GameObject& marker = Child(object, "SolutionMarker", false);
      marker.AddComponent<engine::MeshRenderer>(ModelNames::kSolutionMarker, kSolutionStep);
      // Shares its state machine with the marker on the hero's destination, so a change to that
      // controller alters both; only mesh and colour tell them apart.
      marker.AddComponent<engine::Animator>(CharacterAnimations::DestinationMarker());
      manager.solutionNextStepIndicator = &marker;
      // The canvas hangs under the manager's object, so it goes away with the manager, and the
      // pointers the manager holds into it stay valid for as long as both exist.
      BuildTutorialCanvas(Child(object, "Tutorial"), manager);
    };
    return p;
  }();
  return prefab;
}

}  // namespace game
