// The main menu's screen: title, start, level-selection, options and quit buttons, the level selection
// with one entry per campaign level, the options panel and the quit question.
#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct LevelData;
class MainMenuManager;

class MenuSceneBuilder {
 public:
  // One campaign level as the level selection shows it; `level` is null when its file cannot be read.
  struct LevelEntry {
    int buildIndex = 1;
    std::string title;
    const LevelData* level = nullptr;
  };

  static constexpr const char* kTitle = "Bracken Marches";

  // Adds the menu's canvas and its manager to a scene that already has its scene-wide objects.
  static void Build(engine::Scene& scene, const std::vector<LevelEntry>& levels);

 private:
  static void BuildCampaignEnd(engine::GameObject& canvas, MainMenuManager& menu, const std::vector<LevelEntry>& levels);
  static void BuildTitle(engine::GameObject& canvas);
  static engine::GameObject& BuildButtons(engine::GameObject& canvas, MainMenuManager& menu);
  static void BuildLevelSelection(engine::GameObject& canvas, MainMenuManager& menu,
                                  const std::vector<LevelEntry>& levels);
  static void BuildLevelEntry(engine::GameObject& grid, const LevelEntry& entry);
  // The level's board seen from above, one small square per waypoint, a dot per character.
  static void BuildLevelPicture(engine::GameObject& picture, const LevelData& level, float width, float height);
  static void BuildOptions(engine::GameObject& canvas, MainMenuManager& menu);
  static void BuildQuitQuestion(engine::GameObject& canvas, MainMenuManager& menu);
};

}  // namespace game
