// The editor's model: a level and every edit made to it, each one a command that can be undone and redone.
// An edit that would change nothing (a tile where one stands, a hero on an empty square) is refused and
// leaves no command behind. The model keeps the shape of the board sound (one tile per square, one figure
// per tile, nothing left on a removed tile); whether the level can be played is the level checker's to say.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/editor/EditorLevel.h"

namespace game {

class LevelEditor {
 public:
  // Undo reaches back this many edits; older ones are forgotten.
  static constexpr std::size_t kMaxHistory = 100;

  explicit LevelEditor(EditorLevel level = {});

  const EditorLevel& level() const { return level_; }
  // Changes with every edit, undo and redo: a proof belongs to the revision it was made of.
  std::uint64_t revision() const { return revision_; }

  bool PlaceTile(const EditorCell& cell);
  // Takes the tile away with everything on it and every cut link, target and gem that belonged to it.
  bool RemoveTile(const EditorCell& cell);
  // Makes the tile the level's one goal.
  bool SetGoal(const EditorCell& cell);
  // 1 or 2 for a breakable column, 0 for a tile that never breaks.
  bool SetHitPoints(const EditorCell& cell, std::int32_t hitPoints);
  bool SetActive(const EditorCell& cell, bool active);
  // Cuts the link between two neighbouring tiles, or joins them again.
  bool ToggleLink(const EditorCell& a, const EditorCell& b);

  // A hero or enemy on a tile, in place of any figure there. With several heroes one is always the
  // starting hero: the first, until another is chosen.
  bool PlaceHero(const EditorCell& cell, Character::CharacterClass characterClass, Direction facing);
  bool PlaceEnemy(const EditorCell& cell, Character::CharacterClass characterClass, Direction facing,
                  Behavior behavior);
  bool RemoveFigure(const EditorCell& cell);
  bool SetFacing(const EditorCell& cell, Direction facing);
  bool SetClass(const EditorCell& cell, Character::CharacterClass characterClass);
  // Enemies only: a hero is always played by a human.
  bool SetBehavior(const EditorCell& cell, Behavior behavior);
  bool SetStartHero(const EditorCell& cell);

  bool PlaceSwitch(const EditorCell& cell, LevelData::SwitchKind kind);
  bool RemoveSwitch(const EditorCell& cell, LevelData::SwitchKind kind);
  // Adds the mover or turntable to the switch's targets, or takes it out of them.
  bool ToggleTarget(const EditorCell& switchAt, LevelData::SwitchKind kind, const std::string& targetId);
  // Makes the tile slide to `to` when its switch acts (a new mover, or a new place for its mover).
  bool PlaceMover(const EditorCell& tile, const EditorCell& to);
  bool RemoveMover(const EditorCell& tile);
  bool PlaceTurntable(const EditorCell& cell);
  bool RemoveTurntable(const EditorCell& cell);
  bool ToggleGem(const EditorCell& cell);
  bool SetTitle(const std::string& title);

  // The solution found for the board as it stands. It is not an edit: the next edit of the board drops it,
  // and undo brings back the board with the solution it had.
  void SetSolution(std::vector<EditorCell> solution);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  bool Undo();
  bool Redo();
  // What the next undo and redo take back or make again ("place tile"); empty when there is none.
  std::string UndoName() const { return undo_.empty() ? std::string() : undo_.back().name; }
  std::string RedoName() const { return redo_.empty() ? std::string() : redo_.back().name; }

 private:
  // One edit: its name and the level as it was on the other side of it.
  struct Command {
    std::string name;
    EditorLevel level;
  };
  enum class Touches { Board, TitleOnly };

  // Runs `change` on the level; when it reports a change, the level before becomes an undo step (and a
  // change of the board drops the solution), else the level is left as it was.
  template <typename Change>
  bool Edit(const char* name, Touches touches, Change&& change);
  bool PlaceFigure(const char* name, const EditorCell& cell, EditorLevel::Figure figure, bool hero);
  static void KeepOneStartHero(EditorLevel& level);
  // Takes away the mover of the tile (or the turntable on it) and every switch's reference to it; false
  // when there is none.
  static bool DropTargetOn(EditorLevel& level, const EditorCell& cell, bool mover);

  EditorLevel level_;
  std::vector<Command> undo_;
  std::vector<Command> redo_;
  std::uint64_t revision_ = 0;
};

}  // namespace game
