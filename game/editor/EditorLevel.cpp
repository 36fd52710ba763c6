// The editor's level: lookups by cell and fresh ids.
#include "game/editor/EditorLevel.h"

#include <algorithm>
#include <cstdlib>

namespace game {

// Answers what lies on a cell by scanning the level's lists from the front, with no index to keep
// up to date, so edits to the lists show in the next lookup. Lookups give null or an empty
// optional when nothing matches. A pointer or index they return refers into the list itself and
// should be used before that list is changed. Up is towards greater z and Right towards greater x.
EditorCell EditorCell::Neighbour(Direction direction) const {
  switch (direction) {
    case Direction::Up:
      return {x, z + 1};
    case Direction::Right:
      return {x + 1, z};
    case Direction::Down:
      return {x, z - 1};
    case Direction::Left:
      return {x - 1, z};
  }
  return *this;
}

// The steps along x and z must add up to one: {2, 3} and {3, 3} are adjacent, while a diagonal
// gives 2 and the cell itself 0.
bool EditorCell::IsAdjacent(const EditorCell& other) const {
  return std::abs(x - other.x) + std::abs(z - other.z) == 1;
}

namespace {

template <typename List, typename Pred>
auto* FindIn(List& list, Pred pred) {
  const auto found = std::find_if(list.begin(), list.end(), pred);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

EditorLevel::Tile* EditorLevel::TileAt(const EditorCell& cell) {
  return FindIn(tiles, [&](const Tile& t) { return t.at == cell; });
}
const EditorLevel::Tile* EditorLevel::TileAt(const EditorCell& cell) const {
  return FindIn(tiles, [&](const Tile& t) { return t.at == cell; });
}

std::optional<std::size_t> EditorLevel::TileIndex(const EditorCell& cell) const {
  const Tile* tile = TileAt(cell);
  if (tile == nullptr) {
    return std::nullopt;
  }
  // The pointer leads into the vector's own storage, so its distance from the start is the index.
  return static_cast<std::size_t>(tile - tiles.data());
}

EditorLevel::Figure* EditorLevel::FigureAt(const EditorCell& cell) {
  auto on = [&](const Figure& f) { return f.at == cell; };
  // Heroes are searched first, so a hero hides an enemy on the same cell.
  Figure* hero = FindIn(heroes, on);
  return hero != nullptr ? hero : FindIn(enemies, on);
}
const EditorLevel::Figure* EditorLevel::FigureAt(const EditorCell& cell) const {
  // Casting const away is sound here because the other overload only searches.
  return const_cast<EditorLevel*>(this)->FigureAt(cell);
}

bool EditorLevel::IsHeroAt(const EditorCell& cell) const {
  return FindIn(heroes, [&](const Figure& f) { return f.at == cell; }) != nullptr;
}

EditorLevel::Switch* EditorLevel::SwitchAt(const EditorCell& cell, LevelData::SwitchKind kind) {
  return FindIn(switches, [&](const Switch& s) { return s.at == cell && s.kind == kind; });
}
const EditorLevel::Switch* EditorLevel::SwitchAt(const EditorCell& cell, LevelData::SwitchKind kind) const {
  return const_cast<EditorLevel*>(this)->SwitchAt(cell, kind);
}

EditorLevel::Mover* EditorLevel::MoverOf(const EditorCell& tile) {
  return FindIn(movers, [&](const Mover& m) { return m.tile == tile; });
}
const EditorLevel::Mover* EditorLevel::MoverOf(const EditorCell& tile) const {
  return const_cast<EditorLevel*>(this)->MoverOf(tile);
}

EditorLevel::Turntable* EditorLevel::TurntableAt(const EditorCell& cell) {
  return FindIn(turntables, [&](const Turntable& t) { return t.at == cell; });
}
const EditorLevel::Turntable* EditorLevel::TurntableAt(const EditorCell& cell) const {
  return const_cast<EditorLevel*>(this)->TurntableAt(cell);
}

bool EditorLevel::HasGem(const EditorCell& cell) const {
  return std::find(gems.begin(), gems.end(), cell) != gems.end();
}

std::optional<std::size_t> EditorLevel::CutBetween(const EditorCell& a, const EditorCell& b) const {
  for (std::size_t i = 0; i < cuts.size(); ++i) {
    // A cut has no direction: one stored as a, b is also found when asked for as b, a.
    if ((cuts[i].a == a && cuts[i].b == b) || (cuts[i].a == b && cuts[i].b == a)) {
      return i;
    }
  }
  return std::nullopt;
}

bool EditorLevel::IsTargetId(const std::string& id) const {
  return std::any_of(movers.begin(), movers.end(), [&](const Mover& m) { return m.id == id; }) ||
         std::any_of(turntables.begin(), turntables.end(), [&](const Turntable& t) { return t.id == id; });
}

bool EditorLevel::FitsWith(const EditorCell& cell) const {
  int minX = cell.x;
  int maxX = cell.x;
  int minZ = cell.z;
  int maxZ = cell.z;
  auto take = [&](const EditorCell& c) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minZ = std::min(minZ, c.z);
    maxZ = std::max(maxZ, c.z);
  };
  for (const Tile& tile : tiles) {
    take(tile.at);
  }
  for (const Mover& mover : movers) {
    // A mover's destination counts towards the level's extent even where no tile lies.
    take(mover.to);
  }
  // Widened before subtracting: a cell far out must not overflow the span.
  return static_cast<long long>(maxX) - minX < kMaxSide && static_cast<long long>(maxZ) - minZ < kMaxSide;
}

std::string EditorLevel::FreshTileId() const {
  // Starts past the tile count: with w1, w2 and w4 it tries w4, then returns w5. It must end,
  // since the tiles cannot hold more ids than there are tiles.
  for (std::size_t n = tiles.size() + 1;; ++n) {
    std::string id(1, 'w');
    id += std::to_string(n);
    if (std::none_of(tiles.begin(), tiles.end(), [&](const Tile& t) { return t.id == id; })) {
      return id;
    }
  }
}

// Gives the lowest free number, so a deleted target's id can come back: with p1 and p3 in use,
// prefix p gives p2. Movers and turntables share one set of ids, so both are checked.
std::string EditorLevel::FreshTargetId(char prefix) const {
  for (std::size_t n = 1;; ++n) {
    std::string id(1, prefix);
    id += std::to_string(n);
    if (!IsTargetId(id)) {
      return id;
    }
  }
}

}  // namespace game
