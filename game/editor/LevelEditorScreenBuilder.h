// Builds the level editor's screen on a canvas of its own above the main menu, the first time the menu's
// "Create" opens it (a menu that never opens it spends nothing on it).
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class LevelEditorScreen;

class LevelEditorScreenBuilder {
 public:
  static constexpr const char* kCreateLabel = "Create";

  // Opens the scene's editor, building it first when the scene has none.
  static LevelEditorScreen& Open(engine::Scene& scene);
  // The editor's canvas with its screen, closed.
  static LevelEditorScreen& Build(engine::Scene& scene);

 private:
  static void BuildGrid(engine::GameObject& screen, LevelEditorScreen& editor);
  static void BuildPalette(engine::GameObject& screen, LevelEditorScreen& editor);
  // The title's letter keyboard over the screen, closed.
  static void BuildKeyboard(engine::GameObject& canvas, LevelEditorScreen& editor);
};

}  // namespace game
