// The browser's Back for the game: how many of the page's history entries the game stands for (one per
// open panel, and one for a level), and what a Back that reaches one of them does.
#pragma once

#include <vector>

namespace engine {
class Runtime;
class WebServices;
}  // namespace engine

namespace game {
class AdQuestionPanel;
class ModalShade;
}  // namespace game

namespace app {

// The page keeps one history entry above its first for each step a Back can take inside the game, so the
// browser's Back closes the top panel, then the next, leaves a level for the main menu, and at the main
// menu with nothing open leaves the page as it would any other. The count is told to the page only while
// it stands still (no panel opening or closing, no scene on its way), so an entry is never added for a
// panel that is already closing.
class WebBackHistory {
 public:
  explicit WebBackHistory(engine::WebServices& services) : services_(services) {}

  // The page's Back reached one of the game's entries: the back key goes to the top panel, or, in a
  // level with nothing open, the level is left for the main menu.
  void Back(engine::Runtime& runtime);

  // After each frame: tells the page the count (bm_history_depth) once it stands still and differs from
  // the last one told, or once the game has answered a Back.
  void Update(engine::Runtime& runtime);

  // The count now, or -1 while a panel opens or closes.
  int Depth(engine::Runtime& runtime);

 private:
  // Open panels of the scenes' shades, the questions and the level editor, or -1 while one moves.
  int OpenPanels(engine::Runtime& runtime);

  engine::WebServices& services_;
  int told_ = -1;
  // Frames to wait after a Back before the count is read again: the back key reaches the panels on the
  // next frame, and their closing starts on the one after.
  int settleFrames_ = 0;
  // A Back that left a level: the count waits for the main menu (or gives up after a while, should the
  // load be refused).
  int leavingSceneFrames_ = 0;
  int sceneLeft_ = -1;
  std::vector<game::ModalShade*> shades_;
  std::vector<game::AdQuestionPanel*> questions_;
};

}  // namespace app
