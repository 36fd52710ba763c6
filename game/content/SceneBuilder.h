// Builds the engine's scenes from the campaign: scene 0 is the main menu, scenes 1..N the levels, each
// validated completely before any object of it is made.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/LevelData.h"

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace game {

class Campaign;

class SceneBuilder {
 public:
  // Scene i (1..N) is levelFiles[i - 1].
  explicit SceneBuilder(std::vector<std::filesystem::path> levelFiles);
  static SceneBuilder FromCampaign(const Campaign& campaign);

  int sceneCount() const { return static_cast<int>(levelFiles_.size()) + 1; }

  // Reads and validates the level of scene index 1..N once; later calls reuse it. False with every problem
  // in `errors` (and nothing kept), or for an index that is not a level.
  bool Preload(int buildIndex, ContentErrors& errors);
  // Takes an already read and validated level as the level of scene index 1..N, so its file is not read
  // again; false for an index that is not a level.
  bool Adopt(int buildIndex, LevelData level);
  // The level of a scene index once preloaded, else none.
  const LevelData* Level(int buildIndex) const;

  // Configures the scene manager with this builder, which must outlive every load through it.
  void Install(engine::SceneManager& scenes);
  // Fills an empty scene; a level that fails validation logs its problems and builds nothing.
  bool Build(int buildIndex, engine::Scene& scene);

  // The main menu: the scene-wide objects (sound manager, rating question, turn controller, fader, level
  // area, camera, the hero indicators' canvas, pooler) and the menu's screen, whose level selection holds
  // every level of this builder (each read once for its title and picture; one that cannot be read is
  // listed by its number and logged).
  void BuildMenuScene(engine::Scene& scene);
  // The scene-wide objects, the destination marker, the input manager and the solution manager (with its
  // marker and tutorial panel, fed by the level's solution and tutorial texts), then the level's objects
  // in file order: waypoints with their links, the mechanics on them (in the level's palette), heroes,
  // enemies; then the hero indicators' canvas and the pooler with the projectile, indicator and
  // audio-emitter templates; last the level's screen (label, menu, information panel, banner, marker). On
  // a thread building for the rules alone (ContentTemplates::RulesOnly) only the pooler, the turn
  // controller and the level's objects are made, without their models: no camera, fader, sounds,
  // services, markers or screen.
  static void BuildLevelScene(const LevelData& level, engine::Scene& scene);

 private:
  std::vector<std::filesystem::path> levelFiles_;
  std::vector<std::optional<LevelData>> levels_;
};

}  // namespace game
