// The editor's edits, each kept as an undoable command.
#include "game/editor/LevelEditor.h"

#include <algorithm>
#include <utility>

namespace game {
namespace {

// Applies each edit to the level through Edit, which takes a copy of the whole level first and
// keeps it as the undo step. An edit is a function that changes the level and returns whether
// anything changed; on false the copy is put back and no step is recorded. Undo and Redo swap the
// current level with the stored ones. Things on the board refer to tiles by cell and to movers and
// turntables by id, so the edits that remove these also clear what refers to them.
template <typename List, typename Pred>
bool EraseIf(List& list, Pred pred) {
  const auto before = list.size();
  std::erase_if(list, pred);
  return list.size() != before;
}

}  // namespace

LevelEditor::LevelEditor(EditorLevel level) : level_(std::move(level)) {}

// `change` may return false after altering the level, because the copy is restored. In that case
// the solution, both histories and the revision stay as they were.
template <typename Change>
bool LevelEditor::Edit(const char* name, Touches touches, Change&& change) {
  EditorLevel before = level_;
  if (!change(level_)) {
    level_ = std::move(before);
    return false;
  }
  if (touches == Touches::Board) {
    // The recorded taps were for the board before this change. The copy in `before` still has
    // them, so undoing brings them back.
    level_.solution.clear();
  }
  undo_.push_back(Command{name, std::move(before)});
  if (undo_.size() > kMaxHistory) {
    // The oldest step goes first once the history is over its limit.
    undo_.erase(undo_.begin());
  }
  // The undone steps led on from the level before this edit and no longer follow from the current
  // one.
  redo_.clear();
  ++revision_;
  return true;
}

bool LevelEditor::Undo() {
  if (undo_.empty()) {
    return false;
  }
  Command command = std::move(undo_.back());
  undo_.pop_back();
  // The command held the level before the edit; after the swap it holds the level after it, which
  // is what Redo needs.
  std::swap(command.level, level_);
  redo_.push_back(std::move(command));
  // The revision goes up here as well, and not back. Saved at 3, edited to 4 and undone to 5, the
  // level counts as edited although the board is the same, and a proof started at 3 no longer
  // matches.
  ++revision_;
  return true;
}

// Needs no history limit of its own: undoing and redoing only move steps between the two stacks,
// and a new edit empties this one.
bool LevelEditor::Redo() {
  if (redo_.empty()) {
    return false;
  }
  Command command = std::move(redo_.back());
  redo_.pop_back();
  std::swap(command.level, level_);
  undo_.push_back(std::move(command));
  ++revision_;
  return true;
}

// Bypasses Edit on purpose of effect: there is no undo step and the revision stays the same, so
// recording a solution does not make the level count as edited.
void LevelEditor::SetSolution(std::vector<EditorCell> solution) {
  level_.solution = std::move(solution);
}

bool LevelEditor::PlaceTile(const EditorCell& cell) {
  return Edit("place tile", Touches::Board, [&](EditorLevel& level) {
    if (level.TileAt(cell) != nullptr || !level.FitsWith(cell)) {
      return false;
    }
    // The new tile has the defaults: no goal, unbreakable and active. With no cuts on it, it is
    // linked to each neighbouring tile.
    level.tiles.push_back({level.FreshTileId(), cell});
    return true;
  });
}

// Takes away everything that stands on the tile along with it. A mover on another tile that slides
// to this cell is kept, since a destination needs no tile.
bool LevelEditor::RemoveTile(const EditorCell& cell) {
  return Edit("remove tile", Touches::Board, [&](EditorLevel& level) {
    const auto index = level.TileIndex(cell);
    if (!index) {
      return false;
    }
    level.tiles.erase(level.tiles.begin() + static_cast<std::ptrdiff_t>(*index));
    std::erase_if(level.cuts, [&](const EditorLevel::Cut& cut) { return cut.a == cell || cut.b == cell; });
    std::erase_if(level.heroes, [&](const EditorLevel::Figure& f) { return f.at == cell; });
    std::erase_if(level.enemies, [&](const EditorLevel::Figure& f) { return f.at == cell; });
    std::erase_if(level.switches, [&](const EditorLevel::Switch& s) { return s.at == cell; });
    // The results are ignored, as the tile may carry a mover, a turntable, both or neither.
    DropTargetOn(level, cell, true);
    DropTargetOn(level, cell, false);
    std::erase(level.gems, cell);
    // The hero removed above may have been the starting one.
    KeepOneStartHero(level);
    return true;
  });
}

bool LevelEditor::SetGoal(const EditorCell& cell) {
  return Edit("set goal", Touches::Board, [&](EditorLevel& level) {
    EditorLevel::Tile* goal = level.TileAt(cell);
    if (goal == nullptr) {
      return false;
    }
    bool changed = !goal->goal;
    for (EditorLevel::Tile& tile : level.tiles) {
      // Reads the old flag before the next line overwrites it. With the goal on one tile and the
      // call for another, both change; if the cell is already the only goal, nothing does and no
      // step is recorded.
      changed = changed || (tile.goal && &tile != goal);
      tile.goal = &tile == goal;
    }
    return changed;
  });
}

bool LevelEditor::SetHitPoints(const EditorCell& cell, std::int32_t hitPoints) {
  return Edit("set column", Touches::Board, [&](EditorLevel& level) {
    EditorLevel::Tile* tile = level.TileAt(cell);
    // 0 makes the tile unbreakable again; 1 and 2 are the strengths a column can have.
    if (tile == nullptr || hitPoints < 0 || hitPoints > 2 || tile->hitPoints == hitPoints) {
      return false;
    }
    tile->hitPoints = hitPoints;
    return true;
  });
}

bool LevelEditor::SetActive(const EditorCell& cell, bool active) {
  return Edit(active ? "activate tile" : "deactivate tile", Touches::Board, [&](EditorLevel& level) {
    EditorLevel::Tile* tile = level.TileAt(cell);
    if (tile == nullptr || tile->active == active) {
      return false;
    }
    tile->active = active;
    return true;
  });
}

bool LevelEditor::ToggleLink(const EditorCell& a, const EditorCell& b) {
  return Edit("cut link", Touches::Board, [&](EditorLevel& level) {
    if (!a.IsAdjacent(b) || level.TileAt(a) == nullptr || level.TileAt(b) == nullptr) {
      return false;
    }
    // The cut is found in whichever order its cells were stored, so calling with a and b exchanged
    // still restores the link.
    if (const auto cut = level.CutBetween(a, b)) {
      level.cuts.erase(level.cuts.begin() + static_cast<std::ptrdiff_t>(*cut));
    } else {
      level.cuts.push_back({a, b});
    }
    return true;
  });
}

// Keeps a cell to one figure: a hero placed on an enemy replaces it, and the other way round.
bool LevelEditor::PlaceFigure(const char* name, const EditorCell& cell, EditorLevel::Figure figure, bool hero) {
  return Edit(name, Touches::Board, [&](EditorLevel& level) {
    if (level.TileAt(cell) == nullptr) {
      return false;
    }
    auto& list = hero ? level.heroes : level.enemies;
    auto& others = hero ? level.enemies : level.heroes;
    figure.at = cell;
    // If the edit turns out to change nothing further down, Edit puts back whatever was erased
    // here.
    std::erase_if(others, [&](const EditorLevel::Figure& f) { return f.at == cell; });
    const auto same =
        std::find_if(list.begin(), list.end(), [&](const EditorLevel::Figure& f) { return f.at == cell; });
    if (same != list.end()) {
      // A figure replaced in place keeps its place in the file's order, and the starting hero stays so.
      figure.startHero = same->startHero;
      // startHero is not compared, having just been copied from the figure in place.
      if (same->characterClass == figure.characterClass && same->facing == figure.facing &&
          same->behavior == figure.behavior) {
        return false;
      }
      *same = figure;
    } else {
      list.push_back(figure);
    }
    KeepOneStartHero(level);
    return true;
  });
}

bool LevelEditor::PlaceHero(const EditorCell& cell, Character::CharacterClass characterClass, Direction facing) {
  return PlaceFigure("place hero", cell, {characterClass, cell, facing, Behavior::PlayedByHuman, false}, true);
}

bool LevelEditor::PlaceEnemy(const EditorCell& cell, Character::CharacterClass characterClass, Direction facing,
                             Behavior behavior) {
  // This behaviour marks a hero, so an enemy may not have it.
  if (behavior == Behavior::PlayedByHuman) {
    return false;
  }
  return PlaceFigure("place enemy", cell, {characterClass, cell, facing, behavior, false}, false);
}

bool LevelEditor::RemoveFigure(const EditorCell& cell) {
  return Edit("remove figure", Touches::Board, [&](EditorLevel& level) {
    auto on = [&](const EditorLevel::Figure& f) { return f.at == cell; };
    // The enemies are searched only when no hero was removed.
    const bool removed = EraseIf(level.heroes, on) || EraseIf(level.enemies, on);
    KeepOneStartHero(level);
    return removed;
  });
}

bool LevelEditor::SetFacing(const EditorCell& cell, Direction facing) {
  return Edit("turn figure", Touches::Board, [&](EditorLevel& level) {
    EditorLevel::Figure* figure = level.FigureAt(cell);
    if (figure == nullptr || figure->facing == facing) {
      return false;
    }
    figure->facing = facing;
    return true;
  });
}

bool LevelEditor::SetClass(const EditorCell& cell, Character::CharacterClass characterClass) {
  return Edit("set class", Touches::Board, [&](EditorLevel& level) {
    EditorLevel::Figure* figure = level.FigureAt(cell);
    if (figure == nullptr || figure->characterClass == characterClass) {
      return false;
    }
    figure->characterClass = characterClass;
    return true;
  });
}

bool LevelEditor::SetBehavior(const EditorCell& cell, Behavior behavior) {
  return Edit("set behaviour", Touches::Board, [&](EditorLevel& level) {
    EditorLevel::Figure* figure = level.FigureAt(cell);
    // Heroes keep PlayedByHuman, and enemies cannot be given it.
    if (figure == nullptr || level.IsHeroAt(cell) || behavior == Behavior::PlayedByHuman ||
        figure->behavior == behavior) {
      return false;
    }
    figure->behavior = behavior;
    return true;
  });
}

bool LevelEditor::SetStartHero(const EditorCell& cell) {
  return Edit("choose starting hero", Touches::Board, [&](EditorLevel& level) {
    if (!level.IsHeroAt(cell)) {
      return false;
    }
    bool changed = false;
    for (EditorLevel::Figure& hero : level.heroes) {
      const bool start = hero.at == cell;
      // The old flag is compared before it is set, so choosing the hero that already starts alone
      // records no step.
      changed = changed || hero.startHero != start;
      hero.startHero = start;
    }
    return changed;
  });
}

bool LevelEditor::PlaceSwitch(const EditorCell& cell, LevelData::SwitchKind kind) {
  return Edit(kind == LevelData::SwitchKind::Floor ? "place floor switch" : "place lever", Touches::Board,
              [&](EditorLevel& level) {
                // Only a switch of the same kind blocks the cell: a floor switch and a lever can
                // share one tile.
                if (level.TileAt(cell) == nullptr || level.SwitchAt(cell, kind) != nullptr) {
                  return false;
                }
                level.switches.push_back({kind, cell, {}});
                return true;
              });
}

bool LevelEditor::RemoveSwitch(const EditorCell& cell, LevelData::SwitchKind kind) {
  return Edit(kind == LevelData::SwitchKind::Floor ? "remove floor switch" : "remove lever", Touches::Board,
              [&](EditorLevel& level) {
                return EraseIf(level.switches,
                               [&](const EditorLevel::Switch& s) { return s.at == cell && s.kind == kind; });
              });
}

bool LevelEditor::ToggleTarget(const EditorCell& switchAt, LevelData::SwitchKind kind, const std::string& targetId) {
  return Edit("set switch target", Touches::Board, [&](EditorLevel& level) {
    EditorLevel::Switch* target = level.SwitchAt(switchAt, kind);
    if (target == nullptr || !level.IsTargetId(targetId)) {
      return false;
    }
    // Removes the id if the switch already has it and adds it at the end if not.
    if (!EraseIf(target->targets, [&](const std::string& id) { return id == targetId; })) {
      target->targets.push_back(targetId);
    }
    return true;
  });
}

// The destination must fit the grid but needs no tile, and it must differ from the mover's own
// tile.
bool LevelEditor::PlaceMover(const EditorCell& tile, const EditorCell& to) {
  return Edit("place mover", Touches::Board, [&](EditorLevel& level) {
    if (level.TileAt(tile) == nullptr || tile == to || !level.FitsWith(to)) {
      return false;
    }
    if (EditorLevel::Mover* mover = level.MoverOf(tile)) {
      if (mover->to == to) {
        return false;
      }
      // Redirecting the mover instead of replacing it keeps its id, so switches that target it
      // still do.
      mover->to = to;
    } else {
      level.movers.push_back({level.FreshTargetId('m'), tile, to});
    }
    return true;
  });
}

bool LevelEditor::RemoveMover(const EditorCell& tile) {
  return Edit("remove mover", Touches::Board, [&](EditorLevel& level) { return DropTargetOn(level, tile, true); });
}

bool LevelEditor::PlaceTurntable(const EditorCell& cell) {
  return Edit("place turntable", Touches::Board, [&](EditorLevel& level) {
    if (level.TileAt(cell) == nullptr || level.TurntableAt(cell) != nullptr) {
      return false;
    }
    level.turntables.push_back({level.FreshTargetId('t'), cell});
    return true;
  });
}

bool LevelEditor::RemoveTurntable(const EditorCell& cell) {
  return Edit("remove turntable", Touches::Board, [&](EditorLevel& level) { return DropTargetOn(level, cell, false); });
}

bool LevelEditor::ToggleGem(const EditorCell& cell) {
  return Edit("set gem", Touches::Board, [&](EditorLevel& level) {
    if (level.TileAt(cell) == nullptr) {
      return false;
    }
    if (!EraseIf(level.gems, [&](const EditorCell& gem) { return gem == cell; })) {
      level.gems.push_back(cell);
    }
    return true;
  });
}

bool LevelEditor::SetTitle(const std::string& title) {
  // The title does not affect play, so the recorded solution is kept.
  return Edit("rename level", Touches::TitleOnly, [&](EditorLevel& level) {
    if (level.title == title) {
      return false;
    }
    level.title = title;
    return true;
  });
}

// With two or more heroes and none marked, the first in file order becomes the starting one: if
// the marked hero of three is removed, the first of the remaining two takes over. A single hero
// needs no mark and is left as it is.
void LevelEditor::KeepOneStartHero(EditorLevel& level) {
  if (level.heroes.size() > 1 && std::none_of(level.heroes.begin(), level.heroes.end(),
                                              [](const EditorLevel::Figure& h) { return h.startHero; })) {
    level.heroes.front().startHero = true;
  }
}

// `mover` chooses which of the two is removed from the cell; false means there was none.
bool LevelEditor::DropTargetOn(EditorLevel& level, const EditorCell& cell, bool mover) {
  // A copy, because the record the id comes from is erased below while the id is still needed for
  // the switches.
  std::string id;
  if (mover && level.MoverOf(cell) != nullptr) {
    id = level.MoverOf(cell)->id;
  } else if (!mover && level.TurntableAt(cell) != nullptr) {
    id = level.TurntableAt(cell)->id;
  } else {
    return false;
  }
  // Erasing by id from both lists relies on movers and turntables not sharing ids, which
  // FreshTargetId keeps to for new ones.
  std::erase_if(level.movers, [&](const EditorLevel::Mover& m) { return m.id == id; });
  std::erase_if(level.turntables, [&](const EditorLevel::Turntable& t) { return t.id == id; });
  for (EditorLevel::Switch& s : level.switches) {
    std::erase(s.targets, id);
  }
  return true;
}

}  // namespace game
