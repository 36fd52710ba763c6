// The level editor's screen: the grid seen from above, a palette of tools, undo and redo, saving with its
// proof. A tap on a square applies the chosen tool there. The keyboard moves the interface's focus over
// squares and tools as on every screen; Ctrl+Z undoes, Ctrl+Y (or Ctrl+Shift+Z) redoes, Ctrl+S saves. The
// back key lets go of a half-made two-tap edit, else closes the editor.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/BackKeyTaker.h"
#include "game/editor/EditorSession.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class LevelEditorScreen : public engine::Component, public engine::BackKeyTaker {
 public:
  // What a tap on a square does. Mover, Target and Link take two taps: the first picks a square.
  enum class Tool {
    Tile,       // places a tile, or takes it away with all on it
    Goal,       // makes the tile the goal
    Column,     // a breakable column: 2 hit points, then 1, then none
    Hero,       // places a knight, or takes the hero away
    Enemy,      // places a knight walking in a straight line, or takes the enemy away
    Turn,       // turns a hero or enemy a quarter to the right
    Class,      // Knight, Thief, Wizard in turn
    Behaviour,  // the enemy's next behaviour
    StartHero,  // the hero the level starts with
    Floor,      // a floor switch on or off
    Lever,      // a lever on or off
    Mover,      // picks a tile, then the square it slides to (the tile again: no mover)
    Turntable,  // a turntable on or off
    Target,     // picks a switch, then the movers and turntables it works
    Gem,        // a gem on or off
    Link,       // picks a tile, then a neighbour: their link is cut or joined again
    Active,     // switches the tile off or on
    Count
  };
  static constexpr int kToolCount = static_cast<int>(Tool::Count);
  // The grid shows this many squares a side; the view moves over the editor's grid.
  static constexpr int kViewSide = 10;
  static constexpr float kCellSize = 86.0f;
  // Canvas units between the grid and the palette, and above and below them for the lines of text.
  static constexpr float kGap = 20.0f;
  static constexpr float kTextTop = 170.0f;
  static constexpr float kTextBottom = 110.0f;
  // The size of the tool's line and the proof's, which take two lines when they run long.
  static constexpr int kTextSize = 32;

  static const char* ToolName(Tool tool);

  // One square of the view.
  struct Slot {
    engine::Image* tile = nullptr;
    engine::Image* figure = nullptr;
    engine::Image* facing = nullptr;
    engine::Image* behavior = nullptr;
    engine::Text* mark = nullptr;
    engine::Image* cutRight = nullptr;
    engine::Image* cutUp = nullptr;
  };

  // Scene data, set by the builder.
  engine::GameObject* screen = nullptr;  // inactive while the editor is closed
  engine::RectTransform* canvasRect = nullptr;
  engine::RectTransform* gridArea = nullptr;
  engine::RectTransform* palette = nullptr;
  std::array<Slot, kViewSide * kViewSide> slots{};
  std::array<engine::Image*, kToolCount> toolButtons{};
  engine::Text* titleText = nullptr;
  engine::Text* statusText = nullptr;
  engine::Text* proofText = nullptr;
  // The title's keyboard on the shade that keeps the rest of the editor from presses and the focus while
  // it is open; inactive while closed.
  engine::GameObject* keyboard = nullptr;
  engine::Text* keyboardText = nullptr;
  // Where new levels are saved: "levels" in the data directory unless set.
  std::filesystem::path levelsDir;

  // The screen of the running scene, if it has one.
  static inline thread_local LevelEditorScreen* Instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void Update() override;
  void LateUpdate() override;

  // "Create": opens the editor on the level being edited, or a new one.
  void Open();
  // Closes the screen; edits not yet saved are written to the level's file (not proven).
  void Close();
  bool IsOpen() const;

  void SelectTool(Tool tool);
  Tool tool() const { return tool_; }
  // A tap on the square shown at view column `column` and row `row` (row 0 at the bottom).
  void TapSlot(int column, int row);
  void Undo();
  void Redo();
  void Save();
  // Saves the level open now, then starts a new one in a file of its own.
  void NewLevel();
  // Saves the level open now, then opens the next level file of the levels folder (after this one's, in
  // name order; files put there by hand too). A file that cannot be used is named with the level checker's
  // error, and the level open now stays.
  void OpenNext();
  // Where the platform hands files in and out (the browser): Upload asks the player for a level file and,
  // once one is chosen, saves the level open now and opens that file, kept in the levels folder under a
  // name of its own; a file that does not read as a level is named with the level checker's error and
  // kept nowhere. Download saves the level and hands its file out under its name once the proof under
  // way has ended (with the solution it found recorded; the frames never wait for it).
  void Upload();
  void Download();
  // A level file brought in from elsewhere: a copy at `source` of the file called `name` there.
  void ImportFile(const std::filesystem::path& source, const std::string& name);
  // Moves the view by whole squares.
  void Pan(int dx, int dz);
  // The title on the on-screen keyboard (touch, mouse and the interface's focus keys all reach it): Title
  // opens it on the level's title, a letter key adds its letter (a capital at the start of a word), Done
  // makes the title an edit that can be undone, Cancel or the back key leaves the title as it was.
  static constexpr std::size_t kMaxTitleLength = 40;
  void EditTitle();
  void TypeTitle(char letter);
  void EraseTitleLetter();
  void FinishTitle(bool keep);
  // The title being typed while the keyboard is open.
  const std::optional<std::string>& titleDraft() const { return titleDraft_; }

  // Writes the level to its file and test-plays it (outside the campaign, with undo and hint). When the
  // level ends (cleared, Back, the level menu's way out) the main menu comes back with the editor open as
  // it is now: the same level, undo history, tool and view. A level that cannot be played yet is named
  // with its first problem instead.
  void Play();
  // Whether an editor waits to come back from a test play (the main menu then opens it at once), and
  // forgetting it (a headless run starts without one).
  static bool HasParked() { return parked_ != nullptr; }
  static void ForgetParked() { parked_.reset(); }

  EditorSession* session() { return session_.get(); }
  const EditorSession* session() const { return session_.get(); }
  EditorCell viewOrigin() const { return origin_; }
  std::optional<EditorCell> picked() const { return picked_; }
  const std::string& notice() const { return notice_; }

  // Headless runs only: waits until the proof of the last save has ended, so that a replay shows it at a
  // fixed frame however long the search takes. The game's own frames never wait.
  void WaitForProof();

 protected:
  bool WantsBackKey() const override { return IsOpen(); }
  void TakeBackKey() override;
  const engine::GameObject& BackKeyLayer() const override { return gameObject(); }

 private:
  // Writes unsaved edits to the level's file.
  void KeepEdits();
  void Apply(const EditorCell& cell);
  void ApplyTwoTap(const EditorCell& cell);
  void HandleKeys();
  // Hands the level's file out when a download waits and no proof runs.
  void OfferDownload();
  void StepHistory(bool redo);
  std::optional<EditorCell> CellOfSlot(int column, int row) const;
  void Refresh();
  void RefreshSlot(Slot& slot, const EditorCell& cell, std::optional<EditorCell> errorPlace);
  void Layout();
  std::filesystem::path LevelsDir() const;
  std::filesystem::path NewLevelFile() const;
  void StartSession(std::filesystem::path file, EditorLevel level);

  // The editor as a test play left it, kept while the level's scene runs.
  struct Parked {
    std::unique_ptr<EditorSession> session;
    Tool tool = Tool::Tile;
    EditorCell origin{-2, -2};
  };
  static inline thread_local std::unique_ptr<Parked> parked_;

  std::unique_ptr<EditorSession> session_;
  std::optional<std::string> titleDraft_;
  // Play has asked for the level: the session goes to parked_ when the menu's scene goes.
  bool playing_ = false;
  // Download was asked for: the file goes out once the proof under way has ended.
  bool downloading_ = false;
  Tool tool_ = Tool::Tile;
  std::optional<EditorCell> picked_;
  // What went wrong with the last file opened, shown until the next action.
  std::string notice_;
  // The last file Open could not use: the next Open goes on after it.
  std::filesystem::path skipped_;
  EditorCell origin_{-2, -2};
  // What the view shows now, so it is drawn again only when something changed.
  std::uint64_t shownRevision_ = ~std::uint64_t{0};
  bool stale_ = true;
  // The canvas size the screen was last laid out for.
  float laidOutWidth_ = 0.0f;
  float laidOutHeight_ = 0.0f;
};

}  // namespace game
