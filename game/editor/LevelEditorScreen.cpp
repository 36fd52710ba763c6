// The level editor's screen at work.
#include "game/editor/LevelEditorScreen.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileExchange.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/content/ContentNames.h"
#include "game/content/LevelLoader.h"
#include "game/content/OutsideLevel.h"
#include "game/content/UiKit.h"
#include "game/editor/EditorLevelFile.h"
#include "game/editor/LevelImport.h"
#include "game/editor/LevelProofService.h"

namespace game {
namespace {

using Class = Character::CharacterClass;
using Kind = LevelData::SwitchKind;

// RefreshSlot compares the colour it picked with kTile, kGoal, kColumn and kPicked to choose the
// colour of the mark, so a dark background given the same values as one of these would get dark
// marks too.
const engine::Color kEmpty{0.14f, 0.17f, 0.21f, 1.0f};
const engine::Color kTile{0.63f, 0.65f, 0.66f, 1.0f};
const engine::Color kInactive{0.30f, 0.31f, 0.33f, 1.0f};
const engine::Color kColumn{0.62f, 0.50f, 0.38f, 1.0f};
const engine::Color kGoal{0.98f, 0.80f, 0.22f, 1.0f};
const engine::Color kError{0.70f, 0.12f, 0.10f, 1.0f};
const engine::Color kPicked{0.36f, 0.78f, 0.95f, 1.0f};
// An empty square that a mover slides to, so the far end of a slide shows before any tile is
// there.
const engine::Color kSlideTo{0.26f, 0.36f, 0.46f, 1.0f};
const engine::Color kHero{0.28f, 0.52f, 0.88f, 1.0f};
const engine::Color kEnemy{0.86f, 0.30f, 0.26f, 1.0f};
const engine::Color kCut{0.95f, 0.30f, 0.25f, 1.0f};
const engine::Color kChosenTool{0.50f, 0.33f, 0.02f, 1.0f};
// Marks read dark on the light squares (a tile, the goal, a column, the one picked) and light on the rest.
const engine::Color kDarkMark{0.06f, 0.06f, 0.08f, 1.0f};

// One tap of the Class tool is one step of the round Knight, Thief, Wizard, then Knight again.
Class NextClass(Class c) {
  return c == Class::Knight ? Class::Thief : c == Class::Thief ? Class::Wizard : Class::Knight;
}

Behavior NextBehavior(Behavior b) {
  switch (b) {
    case Behavior::DontMove:
      return Behavior::TurnRight;
    case Behavior::TurnRight:
      return Behavior::TurnLeft;
    case Behavior::TurnLeft:
      return Behavior::StraightLine;
    case Behavior::StraightLine:
      return Behavior::FollowPlayer;
    default:
      // FollowPlayer ends the round and starts it again here, as would a value the cases above
      // don't name.
      return Behavior::DontMove;
  }
}

// Breaks a line of text at spaces so that no line is longer than `width` characters (a word longer than
// that stands on a line of its own).
std::string Wrap(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t lineLength = 0;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    // The 1 is the space before the word. At width 7, "one two three" keeps "one two" (3 + 1 + 3 =
    // 7) on a line and moves "three" to the next. The test on lineLength keeps an over-long first
    // word from leaving an empty line above it.
    if (lineLength > 0 && lineLength + 1 + word.size() > width) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out += word;
    lineLength += word.size();
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return out;
}

// Relies on Direction numbering its four values clockwise from 0, so that 3 wraps to 0. The facing
// offsets in RefreshSlot rely on the same order.
Direction TurnRight(Direction d) {
  return static_cast<Direction>((static_cast<int>(d) + 1) % 4);
}

}  // namespace

const char* LevelEditorScreen::ToolName(Tool tool) {
  // Indexed by the value of Tool, so the names must stay in the order of the enumerators; a tool
  // added in the middle needs its name at the same place.
  static constexpr const char* kNames[kToolCount] = {
      "Tile",         "Goal",  "Column", "Hero",      "Enemy",  "Turn", "Class", "Behaviour", "Start hero",
      "Floor switch", "Lever", "Mover",  "Turntable", "Target", "Gem",  "Link",  "On/off"};
  const int i = static_cast<int>(tool);
  return i >= 0 && i < kToolCount ? kNames[i] : "";
}

void LevelEditorScreen::Awake() {
  Instance = this;
}

void LevelEditorScreen::OnDestroy() {
  // Leaving the main menu (a level started, the game quit) keeps the edits made since the last save.
  KeepEdits();
  // The screen object goes away when a test play starts, so the whole session, undo history
  // included, is handed to parked_ for the next Open() to take back. KeepEdits() has to run first,
  // since session_ is empty after the move.
  if (playing_ && session_) {
    parked_ = std::make_unique<Parked>(Parked{std::move(session_), tool_, origin_});
  }
  // Another screen may have made itself the Instance in its own Awake; that one must not be
  // cleared.
  if (Instance == this) {
    Instance = nullptr;
  }
}

void LevelEditorScreen::OnApplicationPause(bool paused) {
  if (paused) {
    KeepEdits();
  }
}

// Does nothing without a session or without unsaved edits, so leaving, pausing and closing can
// each call it freely.
void LevelEditorScreen::KeepEdits() {
  if (session_ && session_->HasUnsavedEdits()) {
    session_->Write();
  }
}

// A screen object that isn't set counts as closed, which keeps LateUpdate from laying out or
// drawing.
bool LevelEditorScreen::IsOpen() const {
  return screen != nullptr && screen->activeSelf();
}

std::filesystem::path LevelEditorScreen::LevelsDir() const {
  return levelsDir.empty() ? std::filesystem::path(engine::Application::persistentDataPath()) / "levels" : levelsDir;
}

// Takes the lowest free number: with level-1 and level-3 in the folder it gives level-2.
std::filesystem::path LevelEditorScreen::NewLevelFile() const {
  const std::filesystem::path dir = LevelsDir();
  std::error_code error;
  for (int n = 1;; ++n) {
    std::filesystem::path file = dir / ("level-" + std::to_string(n) + ".json");
    // The open session's file may not have been written yet, so its name is ruled out as well as
    // those on disk; otherwise two levels could end up with one file.
    if (!std::filesystem::exists(file, error) && (!session_ || session_->file() != file)) {
      return file;
    }
  }
}

// Puts a new session in place of the old one, whose undo history goes with it. Callers save
// unsaved edits first.
void LevelEditorScreen::StartSession(std::filesystem::path file, EditorLevel level) {
  // The view opens on the middle of the level's board (a new level's first square sits near its corner).
  if (!level.tiles.empty()) {
    EditorCell low = level.tiles.front().at;
    EditorCell high = low;
    for (const EditorLevel::Tile& tile : level.tiles) {
      low = {std::min(low.x, tile.at.x), std::min(low.z, tile.at.z)};
      high = {std::max(high.x, tile.at.x), std::max(high.z, tile.at.z)};
    }
    // origin_ is the cell shown in slot (0, 0), so half a view is taken off the middle of the
    // tiles' bounds. Tiles from x = 1 to x = 5 have their middle at 3, and the view starts at 3 -
    // kViewSide / 2 + 1, in whole numbers.
    origin_ = {(low.x + high.x) / 2 - kViewSide / 2 + 1, (low.z + high.z) / 2 - kViewSide / 2 + 1};
  } else {
    // With no tiles there is no middle; cell (0, 0) then falls in slot (2, 2).
    origin_ = {-2, -2};
  }
  session_ = std::make_unique<EditorSession>(std::move(file), std::move(level), LevelProofService::Installed());
  // A download still waiting for the old session's proof is dropped, or it would hand out the new
  // level's file instead.
  downloading_ = false;
  picked_.reset();
  // The largest value stands for "nothing shown yet": it differs from the revision of a fresh
  // editor, which starts at 0.
  shownRevision_ = ~std::uint64_t{0};
  stale_ = true;
}

void LevelEditorScreen::Open() {
  if (!session_ && parked_) {
    // Back from a test play, where the editor was.
    session_ = std::move(parked_->session);
    // Tool and view are read before parked_ is reset. StartSession isn't used here, as it would
    // build a new session and move the view.
    tool_ = parked_->tool;
    origin_ = parked_->origin;
    parked_.reset();
    picked_.reset();
    shownRevision_ = ~std::uint64_t{0};
  }
  // The first opening, with no session and nothing parked, starts on a new level; a session left
  // by Close() is simply shown again.
  if (!session_) {
    NewLevel();
  }
  if (screen != nullptr) {
    screen->SetActive(true);
  }
  stale_ = true;
}

void LevelEditorScreen::NewLevel() {
  if (session_ && session_->HasUnsavedEdits()) {
    Save();
  }
  notice_.clear();
  std::filesystem::path file = NewLevelFile();
  EditorLevel level;
  // Drops the six characters of "level-" from the name: level-12.json gives "My level 12". It must
  // come before the path is moved into StartSession.
  level.title = "My level " + file.stem().string().substr(6);
  StartSession(std::move(file), std::move(level));
}

void LevelEditorScreen::OpenNext() {
  if (!session_) {
    return;
  }
  if (session_->HasUnsavedEdits()) {
    Save();
  }
  notice_.clear();
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // With an error_code a folder that doesn't exist gives an end iterator instead of throwing, and
  // the list stays empty.
  for (std::filesystem::directory_iterator it(LevelsDir(), error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json" && it->is_regular_file(error)) {
      files.push_back(it->path());
    }
  }
  // The order is that of path text, not of numbers: level-10.json comes before level-2.json.
  // upper_bound below needs the list sorted.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    return;
  }
  // The search goes on from the file that last failed to load, if there is one, else from the open
  // level. upper_bound finds the place even when that file is not in the list, as with a new level
  // not yet written.
  const std::filesystem::path& from = skipped_.empty() ? session_->file() : skipped_;
  const auto after = std::upper_bound(files.begin(), files.end(), from);
  const std::filesystem::path next = after == files.end() ? files.front() : *after;
  // When the round comes back to the open level it is not loaded again, which would replace the
  // session and lose its undo history.
  if (next == session_->file()) {
    return;
  }
  ContentErrors errors;
  auto level = EditorLevelFile::Load(next, errors);
  if (!level) {
    // The file is left as it is, for the player to mend, and the next Open passes on to the one after.
    notice_ = LevelImport::FirstProblem(next.filename().string(), errors);
    skipped_ = next;
    stale_ = true;
    return;
  }
  skipped_.clear();
  StartSession(next, std::move(*level));
}

void LevelEditorScreen::Upload() {
  if (!session_ || !engine::FileExchange::Available()) {
    return;
  }
  notice_.clear();
  stale_ = true;
  // The chosen file doesn't come back from this call: Update() collects it with TakeChosen() in a
  // later frame and passes it to ImportFile.
  engine::FileExchange::Pick(".json,application/json", LevelLoader::kFileLimit.bytes);
}

// `source` is the staged copy and `name` the name it was chosen under. When the import fails the
// open session stays, with the problem shown in the status line.
void LevelEditorScreen::ImportFile(const std::filesystem::path& source, const std::string& name) {
  if (!session_) {
    return;
  }
  if (session_->HasUnsavedEdits()) {
    Save();
  }
  stale_ = true;
  std::string problem;
  auto imported = LevelImport::Import(source, name, LevelsDir(), problem);
  if (!imported) {
    notice_ = problem;
    return;
  }
  notice_.clear();
  skipped_.clear();
  StartSession(std::move(imported->file), std::move(imported->level));
}

void LevelEditorScreen::Download() {
  if (!session_ || !engine::FileExchange::Available()) {
    return;
  }
  notice_.clear();
  stale_ = true;
  // The file handed out is the level as it is now, written as the editor writes every level, with the
  // solution its proof records: it goes out once the proof under way has ended.
  if (session_->HasUnsavedEdits() ? !session_->Save() : !session_->Write()) {
    notice_ = "Not saved: " + session_->saveError();
    return;
  }
  // OfferDownload() is tried at once for the case where no proof is running; otherwise Update()
  // tries it again each frame until the proof has ended.
  downloading_ = true;
  OfferDownload();
}

void LevelEditorScreen::OfferDownload() {
  if (!downloading_ || !session_ || session_->proving()) {
    return;
  }
  // Cleared before the offer, so that one Download() hands the file out once although Update()
  // calls this each frame.
  downloading_ = false;
  engine::FileExchange::Offer(session_->file(), session_->file().filename().string());
}

void LevelEditorScreen::Close() {
  // The keyboard lies over the screen, not in it: closing the editor leaves the title as it was.
  FinishTitle(false);
  // The level closed is in the levels folder as it was left, for My levels to list and play.
  KeepEdits();
  picked_.reset();
  if (screen != nullptr) {
    screen->SetActive(false);
  }
}

// Each press takes back one layer: first the title keyboard, then the picked square, and then the
// editor itself.
void LevelEditorScreen::TakeBackKey() {
  if (titleDraft_) {
    FinishTitle(false);
    return;
  }
  if (picked_) {
    picked_.reset();
    stale_ = true;
    return;
  }
  Close();
}

void LevelEditorScreen::SelectTool(Tool tool) {
  notice_.clear();
  tool_ = tool;
  // A pick means different things to different tools (a mover's tile, a switch, one end of a
  // link), so it must not carry over to the next tool.
  picked_.reset();
  stale_ = true;
}

// Gives no cell for a slot outside the view; Refresh() relies on slots inside it having one.
std::optional<EditorCell> LevelEditorScreen::CellOfSlot(int column, int row) const {
  if (column < 0 || row < 0 || column >= kViewSide || row >= kViewSide) {
    return std::nullopt;
  }
  return EditorCell{origin_.x + column, origin_.z + row};
}

void LevelEditorScreen::TapSlot(int column, int row) {
  if (titleDraft_) {
    return;  // the keyboard is open over the grid
  }
  if (const auto cell = CellOfSlot(column, row); cell && session_) {
    Apply(*cell);
    stale_ = true;
  }
}

// Each case makes at most one edit, so a tap is one undo step. The results are ignored because a
// refused edit leaves the level as it was.
void LevelEditorScreen::Apply(const EditorCell& cell) {
  LevelEditor& editor = session_->editor();
  const EditorLevel& level = editor.level();
  // Both pointers look into the level the edit is about to change, so the cases read what they
  // need before calling the editor and don't use them afterwards.
  const EditorLevel::Tile* tile = level.TileAt(cell);
  const EditorLevel::Figure* figure = level.FigureAt(cell);
  switch (tool_) {
    case Tool::Tile:
      tile != nullptr ? editor.RemoveTile(cell) : editor.PlaceTile(cell);
      return;
    case Tool::Goal:
      editor.SetGoal(cell);
      return;
    case Tool::Column:
      if (tile != nullptr) {
        // Taps go round 0, 2, 1, 0: a plain tile becomes a column of two hits, then of one, then
        // plain again.
        editor.SetHitPoints(cell, tile->hitPoints == 0 ? 2 : tile->hitPoints - 1);
      }
      return;
    case Tool::Hero:
      // On an enemy's square this is not a removal: PlaceHero puts the hero in the enemy's place.
      // The Enemy tool does the same to a hero.
      level.IsHeroAt(cell) ? editor.RemoveFigure(cell) : editor.PlaceHero(cell, Class::Knight, Direction::Up);
      return;
    case Tool::Enemy:
      if (figure != nullptr && !level.IsHeroAt(cell)) {
        editor.RemoveFigure(cell);
      } else {
        editor.PlaceEnemy(cell, Class::Knight, Direction::Up, Behavior::StraightLine);
      }
      return;
    case Tool::Turn:
      if (figure != nullptr) {
        editor.SetFacing(cell, TurnRight(figure->facing));
      }
      return;
    case Tool::Class:
      if (figure != nullptr) {
        editor.SetClass(cell, NextClass(figure->characterClass));
      }
      return;
    case Tool::Behaviour:
      if (figure != nullptr) {
        // A hero passes the test for a figure too, but SetBehavior refuses it, so the tap changes
        // nothing.
        editor.SetBehavior(cell, NextBehavior(figure->behavior));
      }
      return;
    case Tool::StartHero:
      editor.SetStartHero(cell);
      return;
    case Tool::Floor:
    case Tool::Lever: {
      const Kind kind = tool_ == Tool::Floor ? Kind::Floor : Kind::Lever;
      level.SwitchAt(cell, kind) != nullptr ? editor.RemoveSwitch(cell, kind) : editor.PlaceSwitch(cell, kind);
      return;
    }
    case Tool::Turntable:
      level.TurntableAt(cell) != nullptr ? editor.RemoveTurntable(cell) : editor.PlaceTurntable(cell);
      return;
    case Tool::Gem:
      editor.ToggleGem(cell);
      return;
    case Tool::Active:
      if (tile != nullptr) {
        editor.SetActive(cell, !tile->active);
      }
      return;
    case Tool::Mover:
    case Tool::Target:
    case Tool::Link:
      // These tools need two squares; the first is held in picked_ between taps.
      ApplyTwoTap(cell);
      return;
    case Tool::Count:
      return;
  }
}

// The first tap picks a square, the second acts on the pair. Tapping the picked square again lets
// go of it.
void LevelEditorScreen::ApplyTwoTap(const EditorCell& cell) {
  LevelEditor& editor = session_->editor();
  const EditorLevel& level = editor.level();
  const bool hasSwitch = level.SwitchAt(cell, Kind::Floor) != nullptr || level.SwitchAt(cell, Kind::Lever) != nullptr;
  // What may be picked first: a switch for Target, a tile for Mover and Link.
  const bool picks = tool_ == Tool::Target ? hasSwitch : level.TileAt(cell) != nullptr;
  if (!picked_ || *picked_ == cell) {
    // The second tap on the same tile is how a mover is taken away, as a mover has no tool of its
    // own for that.
    if (picked_ && tool_ == Tool::Mover) {
      editor.RemoveMover(cell);
    }
    // With a pick held, this was a second tap on it and the pick ends; with none, the square is
    // picked if it qualifies.
    picked_ = picked_ || !picks ? std::nullopt : std::optional<EditorCell>(cell);
    return;
  }
  // A copy, because picked_ is reset or replaced below while the first square is still in use.
  const EditorCell from = *picked_;
  switch (tool_) {
    case Tool::Mover:
      editor.PlaceMover(from, cell);
      picked_.reset();
      return;
    case Tool::Link:
      // A tap on a tile further off starts the link over from there, and a tap on an empty square
      // drops the pick.
      if (from.IsAdjacent(cell) && level.TileAt(cell) != nullptr) {
        editor.ToggleLink(from, cell);
        picked_.reset();
      } else {
        picked_ = picks ? std::optional<EditorCell>(cell) : std::nullopt;
      }
      return;
    case Tool::Target: {
      // The switch stays picked, so one switch can be given several targets in a row.
      const Kind kind = level.SwitchAt(from, Kind::Floor) != nullptr ? Kind::Floor : Kind::Lever;
      // Where a tile has both, the mover is taken before the turntable. A square with neither
      // becomes the new pick if it holds a switch, else the pick is dropped.
      if (const EditorLevel::Mover* mover = level.MoverOf(cell)) {
        editor.ToggleTarget(from, kind, mover->id);
      } else if (const EditorLevel::Turntable* turntable = level.TurntableAt(cell)) {
        editor.ToggleTarget(from, kind, turntable->id);
      } else {
        picked_ = picks ? std::optional<EditorCell>(cell) : std::nullopt;
      }
      return;
    }
    default:
      return;
  }
}

void LevelEditorScreen::Undo() {
  StepHistory(false);
}

void LevelEditorScreen::Redo() {
  StepHistory(true);
}

void LevelEditorScreen::StepHistory(bool redo) {
  if (session_ && (redo ? session_->editor().Redo() : session_->editor().Undo())) {
    // The board that came back may lack the picked tile or switch, so the pick can't be kept.
    picked_.reset();
    stale_ = true;
  }
}

void LevelEditorScreen::Save() {
  if (!session_) {
    return;
  }
  // The result isn't needed here: Refresh() shows the session's saveError() in place of the proof
  // text.
  session_->Save();
  stale_ = true;
}

void LevelEditorScreen::EditTitle() {
  if (!session_) {
    return;
  }
  notice_.clear();
  picked_.reset();
  // Typing works on a copy, so cancelling leaves the level's title alone and a finished title is a
  // single undo step, not one for each letter. A longer title is cut to the length TypeTitle
  // allows.
  titleDraft_ = session_->editor().level().title.substr(0, kMaxTitleLength);
  if (keyboard != nullptr) {
    keyboard->SetActive(true);
  }
  stale_ = true;
}

void LevelEditorScreen::TypeTitle(char letter) {
  if (!titleDraft_ || titleDraft_->size() >= kMaxTitleLength) {
    return;
  }
  // Decides both the case of the letter and whether a space is allowed: typing "mY leVEL" gives
  // "My Level".
  const bool wordStart = titleDraft_->empty() || titleDraft_->back() == ' ';
  if (letter == ' ' && wordStart) {
    return;  // no leading or doubled spaces
  }
  // The casts to unsigned char are needed because toupper and tolower are undefined for negative
  // values, which a plain char can have.
  titleDraft_->push_back(wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))
                                   : static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
  stale_ = true;
}

void LevelEditorScreen::EraseTitleLetter() {
  if (titleDraft_ && !titleDraft_->empty()) {
    titleDraft_->pop_back();
    stale_ = true;
  }
}

// With `keep` the draft becomes the title; without it the draft is thrown away. An empty draft
// leaves the old title in both cases.
void LevelEditorScreen::FinishTitle(bool keep) {
  if (!titleDraft_) {
    return;
  }
  std::string title = std::move(*titleDraft_);
  titleDraft_.reset();
  // TypeTitle lets a single space stand at the end while the next word is awaited; it is taken off
  // here.
  while (!title.empty() && title.back() == ' ') {
    title.pop_back();
  }
  if (keep && session_ && !title.empty()) {
    session_->editor().SetTitle(title);
  }
  if (keyboard != nullptr) {
    keyboard->SetActive(false);
  }
  stale_ = true;
}

void LevelEditorScreen::Play() {
  if (!session_ || playing_) {
    return;
  }
  notice_.clear();
  picked_.reset();
  stale_ = true;
  // The play starts from the file and not from the editor's level, so the file must hold the
  // latest edits first; if it can't be written, no play starts.
  if (!session_->Write()) {
    notice_ = "Not saved: " + session_->saveError();
    return;
  }
  std::string problem;
  if (!OutsideLevel::Start(session_->file(), OutsideLevel::From::Editor, problem)) {
    notice_ = problem;
    return;
  }
  // Set only after a successful start: it tells OnDestroy to park the session and blocks a second
  // Play() meanwhile.
  playing_ = true;
}

void LevelEditorScreen::Pan(int dx, int dz) {
  const int limit = EditorLevel::kMaxSide;
  // Keeps the view's first cell within kMaxSide of zero either way, so panning can't run off
  // without end.
  origin_.x = std::clamp(origin_.x + dx, -limit, limit);
  origin_.z = std::clamp(origin_.z + dz, -limit, limit);
  stale_ = true;
}

void LevelEditorScreen::WaitForProof() {
  if (session_) {
    session_->WaitForProof();
    // The wait alone doesn't take in the result; the session's Update() does, as it does in the
    // frame loop.
    session_->Update();
    stale_ = true;
  }
}

void LevelEditorScreen::HandleKeys() {
  using engine::Input;
  using engine::KeyCode;
  // The modifiers are asked for together with the key that went down. Ctrl+Z undoes; Ctrl+Shift+Z
  // and Ctrl+Y redo. At most one of the shortcuts acts in a frame.
  if (Input::GetKeyDown(KeyCode::Z) && Input::GetKeyDownModifiers(KeyCode::Z).ctrl) {
    Input::GetKeyDownModifiers(KeyCode::Z).shift ? Redo() : Undo();
  } else if (Input::GetKeyDown(KeyCode::Y) && Input::GetKeyDownModifiers(KeyCode::Y).ctrl) {
    Redo();
  } else if (Input::GetKeyDown(KeyCode::S) && Input::GetKeyDownModifiers(KeyCode::S).ctrl) {
    Save();
  }
}

void LevelEditorScreen::Update() {
  if (!session_) {
    return;
  }
  // A proof that ends while the editor is closed still records its solution.
  if (IsOpen() && !titleDraft_) {
    HandleKeys();
  }
  // Comes before the proof is looked at, since an import can replace the session and the checks
  // below must be about the new one.
  if (auto chosen = engine::FileExchange::TakeChosen()) {
    ImportFile(chosen->staged, chosen->name);
    std::error_code error;
    // The staged copy is removed whether or not the import worked; a failure to remove it is
    // ignored.
    std::filesystem::remove(chosen->staged, error);
  }
  // A proof that ended between frames (on its thread, or answered by the browser's solver worker) is
  // shown too, though nothing was proving at the start of this frame.
  const bool proving = session_->proving();
  const bool proven = session_->Update();
  // After the session's Update(), so a download waiting on a proof can go out in the same frame
  // the proof is taken in.
  OfferDownload();
  // The revision test catches edits, undo and redo from any caller, even one that didn't mark the
  // screen stale.
  if (proven || proving != session_->proving() || session_->editor().revision() != shownRevision_) {
    stale_ = true;
  }
}

void LevelEditorScreen::LateUpdate() {
  if (!IsOpen()) {
    return;
  }
  Layout();
  // However many changes a frame made, the screen is redrawn once. While it is closed stale_ stays
  // set, and Open() sets it again.
  if (stale_ && session_) {
    Refresh();
  }
}

void LevelEditorScreen::Layout() {
  if (canvasRect == nullptr || gridArea == nullptr || palette == nullptr) {
    return;
  }
  const engine::Rect area = canvasRect->rect();
  // The sums are done again only when the canvas changes size; a new palette size alone is not
  // noticed.
  if (area.width == laidOutWidth_ && area.height == laidOutHeight_) {
    return;
  }
  laidOutWidth_ = area.width;
  laidOutHeight_ = area.height;
  // Landscape: the palette right of the grid; portrait: under it. Both shrink together when the screen is
  // too small for them, and stay centred between the lines of text above and below.
  const float side = kCellSize * kViewSide;
  const engine::Vector2 pal = palette->sizeDelta;
  const bool landscape = area.width > area.height;
  const engine::Vector2 needed = landscape ? engine::Vector2(side + kGap + pal.x, std::max(side, pal.y))
                                           : engine::Vector2(std::max(side, pal.x), side + kGap + pal.y);
  const float roomHeight = area.height - kTextTop - kTextBottom;
  // Capped at 1, so a large screen leaves the grid at its own size. The tighter of width and
  // height decides for both parts.
  const float scale = std::min({1.0f, (area.width - 2.0f * kGap) / needed.x, roomHeight / needed.y});
  // The middle of the room between the texts, measured from the screen's centre: with 100 kept
  // above and 60 below it lies at -20, a little under the centre.
  const float middle = (kTextBottom - kTextTop) / 2.0f;
  engine::Vector2 gridAt;
  engine::Vector2 paletteAt;
  if (landscape) {
    // Centres measured from the middle of the pair. A grid of 600, a gap of 20 and a palette of
    // 380 need 1000: the grid sits at -500 + 300 = -200 and the palette at 500 - 190 = 310,
    // leaving 20 between their edges.
    gridAt = {-needed.x / 2.0f + side / 2.0f, 0.0f};
    paletteAt = {needed.x / 2.0f - pal.x / 2.0f, 0.0f};
  } else {
    gridAt = {0.0f, needed.y / 2.0f - side / 2.0f};
    paletteAt = {0.0f, -needed.y / 2.0f + pal.y / 2.0f};
  }
  // The offsets are scaled like the parts themselves, so the gap shrinks in proportion and the
  // pair stays centred.
  gridArea->anchoredPosition = engine::Vector2(gridAt.x * scale, gridAt.y * scale + middle);
  palette->anchoredPosition = engine::Vector2(paletteAt.x * scale, paletteAt.y * scale + middle);
  gridArea->gameObject().transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
  palette->gameObject().transform().SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

void LevelEditorScreen::Refresh() {
  stale_ = false;
  // Noted so that Update() can tell when the editor has moved on from what is shown.
  shownRevision_ = session_->editor().revision();
  const auto errorPlace = session_->errorPlace();
  for (int row = 0; row < kViewSide; ++row) {
    for (int column = 0; column < kViewSide; ++column) {
      // The slots are stored row by row. Dereferencing the cell is sound because both loops stay
      // inside the view.
      RefreshSlot(slots[static_cast<std::size_t>(row * kViewSide + column)], *CellOfSlot(column, row), errorPlace);
    }
  }
  for (int i = 0; i < kToolCount; ++i) {
    if (toolButtons[static_cast<std::size_t>(i)] != nullptr) {
      toolButtons[static_cast<std::size_t>(i)]->color =
          i == static_cast<int>(tool_) ? kChosenTool : UiKit::kButtonColor;
    }
  }
  const EditorLevel& level = session_->editor().level();
  if (titleText != nullptr) {
    titleText->SetText(level.title + "  (" + session_->file().filename().string() + ")");
  }
  if (keyboardText != nullptr && titleDraft_) {
    // The underscore marks where the next letter goes; it is not part of the draft.
    keyboardText->SetText(*titleDraft_ + "_");
  }
  // About as many characters as a line of the screen holds at the texts' size.
  const float width = canvasRect != nullptr ? canvasRect->rect().width - 60.0f : 1000.0f;
  // A character is taken as 0.56 of the text size wide: at size 25 that is 14, so a width of 1000
  // holds 71. The floor of 20 also keeps a very narrow canvas from giving a negative count.
  const auto lineChars = static_cast<std::size_t>(std::max(20.0f, width / (kTextSize * 0.56f)));
  if (statusText != nullptr) {
    std::string status = std::string("Tool: ") + ToolName(tool_);
    if (picked_) {
      // The last hint can stand for Link alone, as picks are made by these three tools and
      // SelectTool clears them.
      status += tool_ == Tool::Mover    ? ": tap where it slides"
                : tool_ == Tool::Target ? ": tap its movers and turntables"
                                        : ": tap a neighbour";
    }
    // A notice takes the place of the tool line until an action clears it.
    statusText->SetText(notice_.empty() ? status : Wrap(notice_, lineChars));
  }
  if (proofText != nullptr) {
    const std::string proof = session_->ProofText();
    // A failed save comes first, then what the session says of the proof, then the hint when it
    // has nothing to say.
    proofText->SetText(Wrap(!session_->saveError().empty() ? "Not saved: " + session_->saveError()
                            : proof.empty()                ? std::string("Save to prove the level.")
                                                           : proof,
                            lineChars));
  }
}

void LevelEditorScreen::RefreshSlot(Slot& slot, const EditorCell& cell, std::optional<EditorCell> errorPlace) {
  const EditorLevel& level = session_->editor().level();
  const EditorLevel::Tile* tile = level.TileAt(cell);
  engine::Color color = kEmpty;
  std::string mark;
  if (tile != nullptr) {
    // One colour must speak for several states: inactive hides goal, and goal hides column. The
    // hit points still show in the mark.
    color = !tile->active ? kInactive : tile->goal ? kGoal : tile->hitPoints > 0 ? kColumn : kTile;
    // The marks are joined in a fixed order: a column of two hits with a floor switch, a mover and
    // a gem reads "2FM*".
    if (tile->hitPoints > 0) {
      mark += std::to_string(tile->hitPoints);
    }
    mark += level.SwitchAt(cell, Kind::Floor) != nullptr ? "F" : "";
    mark += level.SwitchAt(cell, Kind::Lever) != nullptr ? "L" : "";
    mark += level.MoverOf(cell) != nullptr ? "M" : "";
    mark += level.TurntableAt(cell) != nullptr ? "T" : "";
    mark += level.HasGem(cell) ? "*" : "";
  } else {
    // When several movers slide to the same empty square, the last in the list gives the mark.
    for (const EditorLevel::Mover& mover : level.movers) {
      if (mover.to == cell) {
        color = kSlideTo;
        mark = mover.id;
      }
    }
  }
  // Later tests win: the picked colour covers the square's own, and the error colour below covers
  // both.
  if (picked_ && *picked_ == cell) {
    color = kPicked;
  }
  if (errorPlace && *errorPlace == cell) {
    color = kError;
  }
  if (slot.tile != nullptr) {
    slot.tile->color = color;
  }
  if (slot.mark != nullptr) {
    slot.mark->gameObject().SetActive(!mark.empty());
    slot.mark->color =
        color == kTile || color == kGoal || color == kColumn || color == kPicked ? kDarkMark : UiKit::kTextColor;
    slot.mark->SetText(mark);
  }
  const EditorLevel::Figure* figure = level.FigureAt(cell);
  if (slot.figure != nullptr) {
    slot.figure->gameObject().SetActive(figure != nullptr);
    if (figure != nullptr) {
      slot.figure->sprite = UiKit::ClassIcon(figure->characterClass);
      slot.figure->color = level.IsHeroAt(cell) ? kHero : kEnemy;
    }
  }
  if (slot.facing != nullptr) {
    slot.facing->gameObject().SetActive(figure != nullptr);
    if (figure != nullptr) {
      auto* rect = slot.facing->gameObject().GetComponent<engine::RectTransform>();
      const float edge = kCellSize * 0.4f;
      const engine::Vector2 offsets[] = {{0.0f, edge}, {edge, 0.0f}, {0.0f, -edge}, {-edge, 0.0f}};
      // The offsets run up, right, down, left, in the order of Direction, and put the facing mark
      // 0.4 of a cell from the centre. The & 3 keeps the index inside the four.
      rect->anchoredPosition = offsets[static_cast<int>(figure->facing) & 3];
      slot.facing->color = level.IsHeroAt(cell) ? kHero : kEnemy;
    }
  }
  // Only enemies show a behaviour; a hero's figure is left without the icon.
  const bool enemy = figure != nullptr && !level.IsHeroAt(cell);
  if (slot.behavior != nullptr) {
    slot.behavior->gameObject().SetActive(enemy);
    if (enemy) {
      slot.behavior->sprite = "behavior." + ContentNames::Lower(ContentNames::BehaviorName(figure->behavior));
    }
  }
  if (slot.cutRight != nullptr) {
    // Each slot draws the cuts to its right and upper neighbours. Those on its other two sides
    // belong to the neighbours there, so no cut is drawn twice.
    slot.cutRight->gameObject().SetActive(level.CutBetween(cell, cell.Neighbour(Direction::Right)).has_value());
    slot.cutRight->color = kCut;
  }
  if (slot.cutUp != nullptr) {
    slot.cutUp->gameObject().SetActive(level.CutBetween(cell, cell.Neighbour(Direction::Up)).has_value());
    slot.cutUp->color = kCut;
  }
}

}  // namespace game
