// A level's screen furniture: the level's number and title in a corner with the taps counted under them,
// the menu button and the in-level menu with its rules panel, the character information panel, the
// "Level cleared" banner and the marker on a character new to the player. One function per group, so more controls can join the
// level's canvas beside the menu button.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

struct LevelData;
class LevelMenuManager;

class LevelUiBuilder {
 public:
  // The game-speed slider's range.
  static constexpr float kMinGameSpeed = 0.5f;
  static constexpr float kMaxGameSpeed = 3.0f;

  // Adds every group to a level scene whose scene-wide objects and characters exist. The canvas is
  // named "LevelUI".
  static void Build(const LevelData& level, engine::Scene& scene);

  // The groups, each on the level's canvas.
  static void BuildLevelLabel(engine::GameObject& canvas, const LevelData& level, int sceneIndex);
  // The taps counted so far, against par, under the level's label.
  static void BuildTapCounter(engine::GameObject& canvas, const LevelData& level);
  static LevelMenuManager& BuildLevelMenu(engine::GameObject& canvas);
  // Top right, `topInset` units below the top edge.
  static void BuildMenuButton(engine::GameObject& canvas, LevelMenuManager& menu, float topInset);
  // The undo and hint buttons beside the menu button, and the hint's manager.
  static void BuildHelpButtons(engine::GameObject& canvas, engine::Scene& scene, float topInset);
  static void BuildGameRules(engine::GameObject& canvas, LevelMenuManager& menu);
  static engine::GameObject& BuildCharacterInfo(engine::GameObject& canvas);
  static void BuildLevelClearedBanner(engine::GameObject& canvas, const LevelData& level, engine::Scene& scene);
  static void BuildDeathNotice(engine::GameObject& canvas);
  // The marker on the first character that the level's "newCharacter" names; a warning when none matches.
  static void BuildNewCharacterMarker(const LevelData& level, engine::Scene& scene);

  // Room the controls along the top edge leave for what the level shows there (its tutorial panel).
  static float TopInset(const LevelData& level);
  // The buttons along the top edge: their top edge's distance from it, and their height.
  static constexpr float kTopButtonTop = 80.0f;
  static constexpr float kTopButtonHeight = 110.0f;
  // How far the level's name, the taps counted and the buttons along the top edge reach down from it.
  static constexpr float kTopControlsDepth = kTopButtonTop + kTopButtonHeight;
  // The information page of one class: what it kills next to it and two waypoints away.
  static std::string CharacterInfoText(int characterClass);
  static std::string SpeedLabel(float speed);
};

}  // namespace game
