// Level mechanics as scene objects: templates for switches, levers, turntables and collectibles, and the
// wiring of a level's data onto its waypoints.
#include "game/content/MechanicsBuilder.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternions.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Light.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/board/WaypointConnectors.h"
#include "game/content/LevelData.h"
#include "game/mechanics/Collectible.h"
#include "game/mechanics/MechanicAnimations.h"
#include "game/mechanics/MoveWaypoint.h"
#include "game/mechanics/RotateWaypoint.h"
#include "game/mechanics/SpriteAlphaOscillator.h"
#include "game/mechanics/Switch.h"
#include "game/mechanics/SwitchesAndTargetsColorizer.h"
#include "game/models/ModelNames.h"

namespace game {
namespace {
// Turns a level's mechanics data into scene objects in two steps. Build functions assemble the
// children and components of one kind of piece and sit behind prefabs that are created once; the
// public creators instantiate such a prefab at a waypoint and store a pointer to the new piece on
// that waypoint. Movers and break particles have no prefab, since they are added to the waypoint
// itself. Build runs the creators in dependency order: movers and turntables come before the
// switches that point at them, and the colorizer comes last. Nested build scopes hold back
// creation steps until the fields and links are filled in.
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};  // markers start white: the colorizer paints them
const engine::Color kMetal{0.80f, 0.78f, 0.72f, 1.0f};
const engine::Color kLine{0.93f, 0.89f, 0.74f, 1.0f};
const engine::Color kGem{0.35f, 0.90f, 0.80f, 1.0f};
const engine::Color kGlow{0.55f, 1.0f, 0.90f, 1.0f};
const engine::Color kStoneDust{0.62f, 0.60f, 0.56f, 1.0f};

// The 0.002 gap keeps flat sprites and lines from sharing a depth with the plate's top face, which
// would make them flicker. The turntable's marker uses the same height, so a change to
// Switch::kPlateTop moves it too.
constexpr float kAboveRaisedTop = Switch::kPlateTop + 0.002f;  // sprites lying on a plate or platform
constexpr float kLeverOffset = 0.3f;                           // the lever stands toward the tile's Up edge
constexpr float kLeverBaseTop = 0.12f;
constexpr float kLeverMarkerScale = 0.5f;
constexpr float kOscillationSpeed = 3.0f;
constexpr float kHalfLine = 0.5f;  // as the waypoint's own half-lines: from the centre to mid-link

// The parent is passed at creation, so positions, rotations and scales set afterwards through the
// local setters are relative to it. With active false the object starts switched off.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name, bool active = true) {
  return parent.scene().CreateGameObject(name, &parent.transform(), active);
}

engine::GameObject& MeshChild(engine::GameObject& parent, const std::string& name, const char* mesh,
                              const engine::Color& color, bool active = true) {
  engine::GameObject& child = Child(parent, name, active);
  child.AddComponent<engine::MeshRenderer>(mesh, color);
  return child;
}

// Returns the renderer rather than the object, because callers store it as the sprite to be
// recoloured later.
engine::SpriteRenderer& SpriteChild(engine::GameObject& parent, const std::string& name, const char* sprite,
                                    const engine::Vector3& at, float scale = 1.0f) {
  engine::GameObject& child = Child(parent, name);
  child.transform().SetLocalPosition(at);
  child.transform().SetLocalScale(engine::Vector3(scale));
  return child.AddComponent<engine::SpriteRenderer>(sprite, kWhite);
}

// The mirror of the waypoint's connector lines, drawn on the plate's top so the plate does not hide them.
void BuildMirrorConnectors(engine::GameObject& plate) {
  engine::GameObject& set = Child(plate, "connectors");
  auto& connectors = set.AddComponent<WaypointConnectors>();
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    // The lines start inactive, so a fresh plate shows none of them until CreateFloorSwitch copies
    // the state of the waypoint's own connectors.
    engine::GameObject& line =
        MeshChild(set, "line" + std::string(DirectionUtils::Name(dir)), ModelNames::kConnector, kLine, false);
    // With kHalfLine at 0.5 the line's centre lies 0.25 from the plate's middle and its length is
    // scaled to 0.5, so a mesh of unit length centred on its origin covers 0 to 0.5, from the
    // centre to mid-link.
    line.transform().SetLocalPosition(DirectionUtils::GetDirectionVector(dir) * (kHalfLine * 0.5f) +
                                      engine::Vector3(0.0f, kAboveRaisedTop, 0.0f));
    // The yaw comes from the numeric value of the direction: a value of 1 gives 90 degrees and 3
    // gives 270. The enum's numbering therefore has to stay in step with the vectors from
    // GetDirectionVector, or lines would lie across their own direction.
    line.transform().SetLocalRotation(engine::Quaternions::Yaw(static_cast<float>(static_cast<int>(dir)) * 90.0f));
    line.transform().SetLocalScale(engine::Vector3(1.0f, 1.0f, kHalfLine));
    *(dir == Direction::Up      ? &connectors.lineUp
      : dir == Direction::Right ? &connectors.lineRight
      : dir == Direction::Down  ? &connectors.lineDown
                                : &connectors.lineLeft) = &line;
  }
}

// The plate is the first child: the switch's displacement is read from it.
void BuildFloorSwitch(engine::GameObject& object) {
  Switch& plateSwitch = object.AddComponent<Switch>();
  plateSwitch.anim = &object.AddComponent<engine::Animator>(MechanicAnimations::FloorSwitchController());
  // The marker and the connector lines hang under the plate instead of the root object, so they
  // travel with the plate when it moves.
  engine::GameObject& plate = MeshChild(object, "plate", ModelNames::kSwitchPlate, kMetal);
  plateSwitch.coloredSprite = &SpriteChild(plate, "marker", ModelNames::kSwitchMarker, {0.0f, kAboveRaisedTop, 0.0f});
  BuildMirrorConnectors(plate);
}

// Handle and marker are children of the base, so shifting the base by kLeverOffset carries them
// along: the marker ends up 0.3 along z and 0.123 above the root. The handle's origin sits on the
// base's top.
void BuildLever(engine::GameObject& object) {
  Switch& lever = object.AddComponent<Switch>();
  lever.anim = &object.AddComponent<engine::Animator>(MechanicAnimations::LeverController());
  engine::GameObject& base = MeshChild(object, "base", ModelNames::kLeverBase, kMetal);
  base.transform().SetLocalPosition({0.0f, 0.0f, kLeverOffset});
  MeshChild(base, "handle", ModelNames::kLeverHandle, kMetal).transform().SetLocalPosition({0.0f, kLeverBaseTop, 0.0f});
  lever.coloredSprite =
      &SpriteChild(base, "marker", ModelNames::kSwitchMarker, {0.0f, kLeverBaseTop + 0.003f, 0.0f}, kLeverMarkerScale);
  // The oscillator and the switch share the same marker sprite, and the switch also keeps a
  // pointer to the oscillator. Both pointers refer to parts of this one object, so they stay valid
  // as long as it does.
  auto& oscillator = object.AddComponent<SpriteAlphaOscillator>();
  oscillator.oscillationSpeed = kOscillationSpeed;
  oscillator.sprite = lever.coloredSprite;
  lever.coloredSpriteAlphaOscillator = &oscillator;
}

// The turntable's targetWaypoint is not known to a template, so it stays unset here and
// CreateTurntable fills it in.
void BuildTurntable(engine::GameObject& object) {
  auto& turntable = object.AddComponent<RotateWaypoint>();
  MeshChild(object, "platform", ModelNames::kTurntable, kMetal);
  turntable.coloredSprite = &SpriteChild(object, "marker", ModelNames::kSwitchMarker, {0.0f, kAboveRaisedTop, 0.0f});
}

// The component receives the gem, the light and the burst as whole objects rather than as
// components, so each can be switched on or off as a unit.
void BuildCollectible(engine::GameObject& object) {
  auto& collectible = object.AddComponent<Collectible>();
  collectible.collectibleModel = &MeshChild(object, "model", ModelNames::kGem, kGem);
  engine::GameObject& light = Child(object, "light");
  light.transform().SetLocalPosition({0.0f, 0.6f, 0.0f});
  light.AddComponent<engine::Light>(kGlow, 1.0f, 1.5f);
  collectible.pointLight = &light;
  // Created inactive because playOnAwake would otherwise set the sparks off as soon as the
  // collectible appears.
  engine::GameObject& burst = Child(object, "burst", false);
  burst.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
  auto& effect = burst.AddComponent<engine::ParticleSystem>();
  effect.duration = 0.5f;
  effect.loop = false;
  effect.playOnAwake = true;  // showing the burst plays it
  // With no continuous emission, all sparks come from the single burst at time 0. Its 32 particles
  // equal maxParticles, so a larger burst needs a larger limit as well.
  effect.rateOverTime = 0.0f;
  effect.bursts = {{0.0f, 32}};
  effect.maxParticles = 32;
  effect.startLifetime = engine::ParticleSystem::Range(0.5f, 1.2f);
  effect.startSpeed = engine::ParticleSystem::Range(0.6f, 1.6f);
  effect.startSize = engine::ParticleSystem::Range(0.04f, 0.09f);
  effect.startColor = kGlow;
  effect.fadeToEndColor = true;
  // The end colour keeps the glow's red, green and blue and drops alpha to 0, so the sparks fade
  // out without shifting in hue.
  effect.endColor = engine::Color{kGlow.r, kGlow.g, kGlow.b, 0.0f};
  effect.shape.type = engine::ParticleShapeType::Sphere;
  effect.shape.radius = 0.15f;
  effect.sprite = ModelNames::kSpark;
  collectible.collectParticlesEffect = &burst;
}

// One template per kind for the whole run, so each keeps its identity number.
engine::Prefab MakeTemplate(const char* name, const char* tag, void (*build)(engine::GameObject&)) {
  engine::Prefab prefab;
  prefab.name = name;
  prefab.tag = tag;
  prefab.build = build;
  return prefab;
}

// The function-local static is built on the first call and the same object is returned afterwards,
// which is what keeps the template's identity stable.
const engine::Prefab& FloorSwitchTemplate() {
  static const engine::Prefab prefab = MakeTemplate("FloorSwitch", "Switch", BuildFloorSwitch);
  return prefab;
}
// Carries the same "Switch" tag as the floor switch, so a search by that tag covers both kinds.
const engine::Prefab& LeverTemplate() {
  static const engine::Prefab prefab = MakeTemplate("Lever", "Switch", BuildLever);
  return prefab;
}
const engine::Prefab& TurntableTemplate() {
  static const engine::Prefab prefab = MakeTemplate("Turntable", "", BuildTurntable);
  return prefab;
}
const engine::Prefab& CollectibleTemplate() {
  static const engine::Prefab prefab = MakeTemplate("Collectible", "", BuildCollectible);
  return prefab;
}

// A lever on a waypoint named "W3" becomes "Lever W3". The waypoint's position is copied once and
// no parent is set, so the waypoint must already stand in its place when this runs.
engine::GameObject& PlaceOn(engine::Scene& scene, const engine::Prefab& prefab, const Waypoint& waypoint) {
  engine::GameObject& object = scene.Instantiate(prefab, prefab.name + " " + waypoint.gameObject().name());
  object.transform().SetPosition(waypoint.transform().position());
  return object;
}

// Opens a build for the pieces made outside a scene load, so every piece's fields are in place before its
// creation step runs; inside a scene load the load's own build already holds them back.
class BuildScope {
 public:
  // Scopes nest: Build holds one open while each creator it calls opens and closes its own.
  // BeginBuild and EndBuild therefore have to work as counted pairs, with the outermost one
  // releasing the creation steps.
  explicit BuildScope(engine::Scene& scene) : scene_(scene) { scene_.BeginBuild(); }
  // A copy would call EndBuild a second time for one BeginBuild and release the pieces too early.
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
  ~BuildScope() { scene_.EndBuild(); }

 private:
  engine::Scene& scene_;
};
}  // namespace

// The Okabe-Ito palette (Okabe and Ito, "Color Universal Design", 2008), ordered so that the first colours,
// the ones most levels use, are the furthest apart for every colour vision and unlike the heroes' blue and
// the enemies' red.
const std::vector<engine::Color>& MechanicsBuilder::DefaultPalette() {
  // The order matters as much as the colours, since CreateColorizer copies the list as it stands.
  // Being static, it also outlives the span taken over it there.
  static const std::vector<engine::Color> palette = {
      {0.000f, 0.620f, 0.451f, 1.0f},  // bluish green #009E73
      {0.941f, 0.894f, 0.259f, 1.0f},  // yellow #F0E442
      {0.835f, 0.369f, 0.000f, 1.0f},  // vermillion #D55E00
      {0.800f, 0.475f, 0.655f, 1.0f},  // reddish purple #CC79A7
      {0.902f, 0.624f, 0.000f, 1.0f},  // orange #E69F00
      {0.000f, 0.447f, 0.698f, 1.0f},  // blue #0072B2
      {0.337f, 0.706f, 0.914f, 1.0f},  // sky blue #56B4E9
      {0.000f, 0.000f, 0.000f, 1.0f},  // black #000000
  };
  return palette;
}

// Outside any other build, the scope closes as this function returns, so the switch's creation
// step has run before the caller receives the reference. Targets that must be known to that step
// need an outer scope, as in Build.
Switch& MechanicsBuilder::CreateFloorSwitch(engine::Scene& scene, Waypoint& waypoint) {
  BuildScope scope(scene);
  engine::GameObject& object = PlaceOn(scene, FloorSwitchTemplate(), waypoint);
  Switch& plate = *object.GetComponent<Switch>();
  waypoint.floorSwitch = &plate;
  // A waypoint without connectors is accepted, and the plate's lines then stay hidden. The search
  // includes inactive objects, and its result is used without a check because the template always
  // adds the component.
  if (auto* own = waypoint.GetComponent<WaypointConnectors>()) {
    object.GetComponentInChildren<WaypointConnectors>(true)->Copy(*own);
  }
  return plate;
}

// Levers and floor switches use separate slots on the waypoint, so one waypoint can carry both. A
// second lever on it would take over the slot while the first object stays in the scene.
Switch& MechanicsBuilder::CreateLever(engine::Scene& scene, Waypoint& waypoint) {
  BuildScope scope(scene);
  Switch& lever = *PlaceOn(scene, LeverTemplate(), waypoint).GetComponent<Switch>();
  waypoint.manualSwitch = &lever;
  return lever;
}

// The start is the waypoint's position at the time of the call, so the waypoint must be placed
// first. The end is an absolute position and not an offset: from x = 2, a target with x = 5 means
// a travel of 3.
MoveWaypoint& MechanicsBuilder::AddMover(Waypoint& waypoint, const engine::Vector3& to) {
  BuildScope scope(waypoint.gameObject().scene());
  auto& mover = waypoint.gameObject().AddComponent<MoveWaypoint>();
  mover.startPosition = waypoint.transform().position();
  mover.endPosition = to;
  return mover;
}

// The link goes both ways: the waypoint finds its turntable, and the turntable knows which
// waypoint it acts on. Both are set inside the scope, before the creation step can run.
RotateWaypoint& MechanicsBuilder::CreateTurntable(engine::Scene& scene, Waypoint& waypoint) {
  BuildScope scope(scene);
  auto& turntable = *PlaceOn(scene, TurntableTemplate(), waypoint).GetComponent<RotateWaypoint>();
  waypoint.rotateWaypoint = &turntable;
  turntable.targetWaypoint = &waypoint;
  return turntable;
}

Collectible& MechanicsBuilder::CreateCollectible(engine::Scene& scene, Waypoint& waypoint) {
  BuildScope scope(scene);
  auto& collectible = *PlaceOn(scene, CollectibleTemplate(), waypoint).GetComponent<Collectible>();
  waypoint.collectible = &collectible;
  return collectible;
}

// The effect is a child of the waypoint, so it moves with it, and it stays idle until it is played
// through the columnBreakParticles pointer.
void MechanicsBuilder::AddBreakParticles(Waypoint& waypoint) {
  BuildScope scope(waypoint.gameObject().scene());
  engine::GameObject& object = Child(waypoint.gameObject(), "breakParticles");
  object.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
  auto& effect = object.AddComponent<engine::ParticleSystem>();
  effect.duration = 0.4f;
  effect.loop = false;
  effect.playOnAwake = false;
  effect.rateOverTime = 0.0f;
  effect.bursts = {{0.0f, 24}};
  effect.maxParticles = 48;  // room for a second break while the first one's chips still fall
  effect.startLifetime = engine::ParticleSystem::Range(0.5f, 0.9f);
  effect.startSpeed = engine::ParticleSystem::Range(0.6f, 1.5f);
  effect.startSize = engine::ParticleSystem::Range(0.04f, 0.1f);
  effect.startColor = kStoneDust;
  effect.gravityModifier = 1.0f;
  effect.shape.type = engine::ParticleShapeType::Sphere;
  effect.shape.radius = 0.3f;
  // In world space, chips already thrown keep their own paths even if the waypoint moves
  // afterwards.
  effect.simulationSpace = engine::ParticleSimulationSpace::World;
  effect.sprite = ModelNames::kChip;
  waypoint.columnBreakParticles = &effect;
}

// The colours are copied into the component, so the caller's palette need not outlive the call. An
// empty span selects the default palette, so the colorizer is not left without colours.
SwitchesAndTargetsColorizer& MechanicsBuilder::CreateColorizer(engine::Scene& scene,
                                                               std::span<const engine::Color> palette) {
  BuildScope scope(scene);
  auto& colorizer = scene.CreateGameObject("SwitchesAndTargetsColorizer").AddComponent<SwitchesAndTargetsColorizer>();
  const std::span<const engine::Color> used =
      palette.empty() ? std::span<const engine::Color>(DefaultPalette()) : palette;
  colorizer.colors.assign(used.begin(), used.end());
  return colorizer;
}

void MechanicsBuilder::Build(const LevelData& level, engine::Scene& scene, std::span<Waypoint* const> waypoints,
                             std::span<const engine::Color> palette) {
  // This outer scope keeps the pieces waiting until the function ends. Without it a switch's
  // creation step would run as its creator returns, before the loop below has added its targets.
  BuildScope scope(scene);
  // The loop stops at the shorter of the two lists. The loops after it index the span directly, so
  // the indexes in the level data must lie within it.
  for (std::size_t i = 0; i < level.waypoints.size() && i < waypoints.size(); ++i) {
    if (level.waypoints[i].hitPoints != Waypoint::kUnbreakable) {
      AddBreakParticles(*waypoints[i]);
    }
  }
  // Filled in the order of the level data, so position i holds the mover made from
  // level.movers[i]. Target references rely on this, and so does the turntable list below.
  std::vector<MoveWaypoint*> movers;
  for (const LevelData::MoverData& data : level.movers) {
    movers.push_back(&AddMover(*waypoints[data.waypoint], data.to));
  }
  std::vector<RotateWaypoint*> turntables;
  for (const LevelData::TurntableData& data : level.turntables) {
    turntables.push_back(&CreateTurntable(scene, *waypoints[data.at]));
  }
  for (const LevelData::SwitchData& data : level.switches) {
    Waypoint& at = *waypoints[data.at];
    Switch& created = data.kind == LevelData::SwitchKind::Floor ? CreateFloorSwitch(scene, at) : CreateLever(scene, at);
    for (const LevelData::TargetRef& target : data.targets) {
      // An index counts within its own kind: index 0 means the first mover when isMover is set and
      // the first turntable otherwise. The casts give both branches of the conditional the common
      // base pointer type it needs.
      created.targets.push_back(target.isMover ? static_cast<ActivableElement*>(movers[target.index])
                                               : static_cast<ActivableElement*>(turntables[target.index]));
    }
  }
  for (std::size_t at : level.collectibles) {
    CreateCollectible(scene, *waypoints[at]);
  }
  // Made after all switches and their targets, though still inside the outer scope, so its
  // creation step also waits for the complete set.
  CreateColorizer(scene, palette);
}

}  // namespace game
