// Scene building from validated level data.
#include "game/content/SceneBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/board/DirectionUtils.h"
#include "game/board/Waypoint.h"
#include "game/camera/CameraController.h"
#include "game/camera/LevelArea.h"
#include "game/characters/BasicEnemy.h"
#include "game/camera/RefusedTapCue.h"
#include "game/characters/IntentionArrows.h"
#include "game/characters/ReachMarkers.h"
#include "game/characters/Player.h"
#include "game/content/Campaign.h"
#include "game/content/ContentNames.h"
#include "game/content/ContentTemplates.h"
#include "game/content/LevelLoader.h"
#include "game/content/LevelUiBuilder.h"
#include "game/content/MechanicsBuilder.h"
#include "game/content/MenuSceneBuilder.h"
#include "game/content/OutsideLevel.h"
#include "game/content/RatePromptBuilder.h"
#include "game/content/ServiceTemplates.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/hints/UndoManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/ScreenFader.h"

namespace game {
namespace {
// The menu has no board: its camera looks at a small square around the origin.
constexpr float kMenuAreaHalfSize = 2.0f;

// The sound manager (the first one of the run stays, later ones remove themselves), the hero indicators'
// canvas and the pooler, the turn controller with its fader, the level area, and the main camera placed
// over it with its controller. Creation steps run in this order once the whole scene is built: the pooler
// that plays sounds is ready before the controller places the camera, which starts the level intro's
// jingle, and it still finds every hero (and the canvas) for the indicators it prepares.
GameManager& BuildSceneWideObjects(engine::Scene& scene, std::vector<engine::Vector3> areaPositions,
                                   const LevelCameraSettings& cameraSettings) {
  scene.Instantiate(ContentTemplates::SoundManagerTemplate());
  RatePromptBuilder::Build(scene);
  scene.Instantiate(ContentTemplates::PlayerLocatorCanvasTemplate());
  scene.Instantiate(ContentTemplates::PoolerTemplate());
  GameManager& controller = *scene.Instantiate(ContentTemplates::TurnControllerTemplate()).GetComponent<GameManager>();
  controller.SetScreenFader(scene.Instantiate(ContentTemplates::ScreenFaderTemplate()).GetComponent<ScreenFader>());
  LevelArea& area = *scene.Instantiate(ContentTemplates::LevelAreaTemplate()).GetComponent<LevelArea>();
  area.BuildFromPositions(std::move(areaPositions));
  engine::GameObject& cameraObject = scene.Instantiate(ContentTemplates::MainCameraTemplate());
  const engine::Vector3 aim = cameraSettings.ApplyTo(*cameraObject.GetComponent<engine::Camera>(), area);
  CameraController& cameraController = *cameraObject.GetComponent<CameraController>();
  cameraController.levelArea = &area;
  cameraController.framingCenter = aim;
  cameraController.framing = cameraSettings;
  return controller;
}

void PlaceCharacter(Character& character, const LevelData::CharacterData& data, Waypoint& start) {
  character.startWaypoint = &start;
  character.startDirection = data.facing;
  character.characterClass = data.characterClass;
  character.behavior = data.behavior;
  character.transform().SetPosition(start.transform().position());
  // The level names the occupant of every start waypoint; characters never register themselves.
  start.characterOnWaypoint = &character;
}
}  // namespace

SceneBuilder::SceneBuilder(std::vector<std::filesystem::path> levelFiles)
    : levelFiles_(std::move(levelFiles)), levels_(levelFiles_.size()) {}

SceneBuilder SceneBuilder::FromCampaign(const Campaign& campaign) {
  return SceneBuilder(campaign.levels());
}

bool SceneBuilder::Preload(int buildIndex, ContentErrors& errors) {
  if (buildIndex < 1 || buildIndex >= sceneCount()) {
    errors.Add("", "",
               "scene " + std::to_string(buildIndex) + " is not a level (the campaign has " +
                   std::to_string(levelFiles_.size()) + ")");
    return false;
  }
  auto& slot = levels_[static_cast<std::size_t>(buildIndex - 1)];
  if (!slot) {
    slot = LevelLoader::Load(levelFiles_[static_cast<std::size_t>(buildIndex - 1)], errors);
  }
  return slot.has_value();
}

bool SceneBuilder::Adopt(int buildIndex, LevelData level) {
  if (buildIndex < 1 || buildIndex >= sceneCount()) {
    return false;
  }
  levels_[static_cast<std::size_t>(buildIndex - 1)] = std::move(level);
  return true;
}

const LevelData* SceneBuilder::Level(int buildIndex) const {
  if (buildIndex < 1 || buildIndex >= sceneCount()) {
    return nullptr;
  }
  const auto& slot = levels_[static_cast<std::size_t>(buildIndex - 1)];
  return slot ? &*slot : nullptr;
}

void SceneBuilder::Install(engine::SceneManager& scenes) {
  scenes.Configure(sceneCount(), [this](int buildIndex, engine::Scene& scene) { return Build(buildIndex, scene); });
  scenes.SetScenesBeyondList(1);  // the level played from outside the campaign
}

bool SceneBuilder::Build(int buildIndex, engine::Scene& scene) {
  if (buildIndex == 0) {
    BuildMenuScene(scene);
    return true;
  }
  if (buildIndex == sceneCount()) {
    if (OutsideLevel::Level() == nullptr) {
      engine::Log::Error("Scene " + std::to_string(buildIndex) + " has no level played from outside the campaign");
      return false;
    }
    BuildLevelScene(*OutsideLevel::Level(), scene);
    return true;
  }
  ContentErrors errors;
  if (!Preload(buildIndex, errors)) {
    for (const ContentError& error : errors.all()) {
      engine::Log::Error(error.ToString());
    }
    return false;
  }
  BuildLevelScene(*Level(buildIndex), scene);
  return true;
}

void SceneBuilder::BuildMenuScene(engine::Scene& scene) {
  const float h = kMenuAreaHalfSize;
  BuildSceneWideObjects(scene, {{-h, 0.0f, -h}, {h, 0.0f, -h}, {h, 0.0f, h}, {-h, 0.0f, h}}, LevelCameraSettings{});
  ServiceTemplates::AddToEveryScene(scene);
  ServiceTemplates::AddToMenuScene(scene);
  std::vector<MenuSceneBuilder::LevelEntry> entries;
  for (int index = 1; index < sceneCount(); ++index) {
    ContentErrors errors;
    MenuSceneBuilder::LevelEntry entry;
    entry.buildIndex = index;
    if (Preload(index, errors)) {
      entry.level = Level(index);
      entry.title = entry.level->title;
    } else {
      for (const ContentError& error : errors.all()) {
        engine::Log::Error(error.ToString());
      }
    }
    entries.push_back(std::move(entry));
  }
  MenuSceneBuilder::Build(scene, entries);
}

void SceneBuilder::BuildLevelScene(const LevelData& level, engine::Scene& scene) {
  // The scene-wide objects come first, so the turn controller's start step (which selects and highlights
  // the hero) runs before the characters' own start steps show their state.
  std::vector<engine::Vector3> areaPositions;
  for (const LevelData::WaypointData& data : level.waypoints) {
    areaPositions.push_back(data.at);
  }
  for (const LevelData::MoverData& mover : level.movers) {
    areaPositions.push_back(mover.to);
  }
  const bool rulesOnly = ContentTemplates::RulesOnly();
  if (rulesOnly) {
    // Only what the rules read: the pooler (thrown projectiles) and the turn controller, in that order.
    scene.Instantiate(ContentTemplates::PoolerTemplate());
    scene.Instantiate(ContentTemplates::TurnControllerTemplate());
  } else {
    LevelCameraSettings camera = level.camera;
    camera.clearOfTutorialPanel = !level.tutorial.empty();
    GameManager& controller = BuildSceneWideObjects(scene, std::move(areaPositions), camera);
    controller.SetPlayerDestinationAnim(
        scene.Instantiate(ContentTemplates::DestinationMarkerTemplate()).GetComponent<engine::Animator>());
    scene.Instantiate(ContentTemplates::InputManagerTemplate());
    scene.CreateGameObject("IntentionArrows").AddComponent<IntentionArrows>();
    scene.CreateGameObject("RefusedTapCue").AddComponent<RefusedTapCue>();
    // The level that brings in a thief or a wizard enemy shows where they strike without being asked.
    scene.CreateGameObject("ReachMarkers").AddComponent<ReachMarkers>().alwaysShown =
        level.newCharacter && !level.newCharacter->isPlayer &&
        level.newCharacter->characterClass != Character::CharacterClass::Knight;
    scene.CreateGameObject("UndoManager").AddComponent<UndoManager>();
    LevelSolutionManager& solution =
        *scene.Instantiate(ContentTemplates::SolutionManagerTemplate()).GetComponent<LevelSolutionManager>();
    solution.levelSolution = level.solution;
    solution.tutorialTextList = level.tutorial;
    // Without a tutorial the corner controls sit against the top edge, so the panel that gives a hint's
    // words opens under them instead of over them.
    if (level.tutorial.empty() && solution.tutorialCanvas != nullptr) {
      if (auto* rect = solution.tutorialCanvas->GetComponent<engine::RectTransform>()) {
        rect->anchoredPosition.y = -20.0f - LevelUiBuilder::kTopControlsDepth;
      }
    }
  }

  // Each waypoint gets the models it can ever show, and the half-lines of its authored links are made shown
  // (both sides of every link), so nothing is switched on afterwards.
  std::vector<ContentTemplates::WaypointParts> parts(level.waypoints.size());
  for (std::size_t i = 0; i < level.waypoints.size(); ++i) {
    const LevelData::WaypointData& data = level.waypoints[i];
    parts[i].tile = data.hitPoints == Waypoint::kUnbreakable;
    parts[i].columns = !parts[i].tile;
    parts[i].arrow = false;
    parts[i].goal = data.goal;
  }
  for (const LevelData::MoverData& mover : level.movers) {
    parts[mover.waypoint].arrow = true;
  }
  for (const LevelData::LinkData& link : level.links) {
    parts[link.from].shownLines |= 1u << static_cast<unsigned>(link.direction);
    parts[link.to].shownLines |= 1u << static_cast<unsigned>(DirectionUtils::GetOppositeDirection(link.direction));
  }
  std::vector<Waypoint*> waypoints;
  waypoints.reserve(level.waypoints.size());
  for (std::size_t i = 0; i < level.waypoints.size(); ++i) {
    const LevelData::WaypointData& data = level.waypoints[i];
    engine::GameObject& object = ContentTemplates::CreateWaypoint(scene, data.id, parts[i]);
    object.transform().SetPosition(data.at);
    Waypoint& waypoint = *object.GetComponent<Waypoint>();
    waypoint.hitPoints = data.hitPoints;
    waypoint.isTheGoal = data.goal;
    if (data.goal && !rulesOnly) {
      object.transform().Find("goal")->gameObject().SetActive(true);
    }
    object.SetActive(data.active);
    waypoints.push_back(&waypoint);
  }
  // Authored links: both sides recorded.
  for (const LevelData::LinkData& link : level.links) {
    Waypoint& from = *waypoints[link.from];
    Waypoint& to = *waypoints[link.to];
    *from.LinkSlot(link.direction) = &to;
    *to.LinkSlot(DirectionUtils::GetOppositeDirection(link.direction)) = &from;
  }
  // Switches, movers, turntables and collectibles stand on the linked board before any character exists: a
  // character starting on a floor switch holds its plate down from its own creation step.
  MechanicsBuilder::Build(level, scene, waypoints, level.palette);
  for (std::size_t i = 0; i < level.heroes.size(); ++i) {
    const LevelData::CharacterData& data = level.heroes[i];
    engine::GameObject& object = scene.Instantiate(ContentTemplates::HeroTemplate(data.characterClass));
    Player& hero = *object.GetComponent<Player>();
    PlaceCharacter(hero, data, *waypoints[data.at]);
    hero.isStartHero = data.startHero;
  }
  for (const LevelData::CharacterData& data : level.enemies) {
    engine::GameObject& object = scene.Instantiate(ContentTemplates::EnemyTemplate(data.characterClass));
    BasicEnemy& enemy = *object.GetComponent<BasicEnemy>();
    PlaceCharacter(enemy, data, *waypoints[data.at]);
    if (enemy.behaviorDisplayAnim != nullptr) {
      if (auto* icon = enemy.behaviorDisplayAnim->GetComponent<engine::SpriteRenderer>()) {
        icon->sprite = "behavior." + ContentNames::Lower(ContentNames::BehaviorName(data.behavior));
      }
    }
  }
  if (rulesOnly) {
    return;  // no services, no screen
  }
  ServiceTemplates::AddToEveryScene(scene);
  ServiceTemplates::AddToLevelScene(scene);
  LevelUiBuilder::Build(level, scene);
}

}  // namespace game
