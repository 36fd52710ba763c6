// One level being read: the data read so far, the problems found, and the value readers every section of
// the file uses. Waypoints are found by id and by grid position through hash maps, so every check reads a
// board of any size in time proportional to its size.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/board/Direction.h"
#include "game/characters/Character.h"
#include "game/content/ContentError.h"
#include "game/content/JsonFile.h"
#include "game/content/LevelData.h"

namespace game {

class LevelReader {
 public:
  using Json = JsonFile::Json;

  LevelReader(std::string fileLabel, ContentErrors& errors);
  LevelReader(const LevelReader&) = delete;
  LevelReader& operator=(const LevelReader&) = delete;

  LevelData& data() { return data_; }
  const LevelData& data() const { return data_; }
  // Whether any problem was found in this level.
  bool failed() const { return errors_.all().size() != errorsBefore_; }

  void Error(const std::string& path, std::string message);

  // Value readers: each reports its own problem at `path` and returns nothing when the value is unusable.
  // An object with keys outside `keys` is still read (each stray key is reported); false when not an object.
  bool IsObjectWithKeys(const Json& value, const std::string& path, std::initializer_list<std::string_view> keys);
  const Json* ListAt(const Json& object, std::string_view key, const std::string& path, bool required);
  std::optional<std::string> StringAt(const Json& object, std::string_view key, const std::string& path, bool required);
  std::optional<bool> BoolAt(const Json& object, std::string_view key, const std::string& path);
  std::optional<engine::Vector3> Position(const Json& value, const std::string& path, bool onGrid);
  std::optional<Character::CharacterClass> ClassAt(const Json& object, const std::string& path, bool required);

  // The board's waypoints, in file order. `idRead` when the waypoint's id was read and is its own; `placed`
  // when its position was read. A waypoint whose position could not be read takes part in no position
  // check.
  void AddWaypoint(LevelData::WaypointData waypoint, bool idRead, bool placed);
  // Room for the waypoints of a list of this length, so a big board is read without regrowing.
  void ReserveWaypoints(std::size_t count);
  // The waypoint list itself could not be read: a reference to a waypoint cannot be judged, so none is
  // reported as unknown.
  void MarkWaypointsUnreadable() { waypointsReadable_ = false; }
  bool Placed(std::size_t waypoint) const { return placed_[waypoint]; }
  std::optional<std::size_t> WaypointWithId(const std::string& id) const;
  // The first placed waypoint standing at `position`, if one does.
  std::optional<std::size_t> WaypointAt(const engine::Vector3& position) const;
  // The direction in which `to` stands one unit from `from` at the same height, if it does (and both
  // positions were read).
  std::optional<Direction> AdjacentDirection(std::size_t from, std::size_t to) const;

  // Waypoint references: an id that names a waypoint.
  std::optional<std::size_t> WaypointRef(const Json& value, const std::string& path);
  std::optional<std::size_t> WaypointRefAt(const Json& object, std::string_view key, const std::string& path);
  std::optional<std::pair<std::size_t, std::size_t>> WaypointPair(const Json& value, const std::string& path);

  // `"id" (x, y, z)`, as messages name a waypoint.
  std::string Describe(std::size_t waypoint) const;

  // Texts of messages.
  static std::string Number(double value);
  static std::string Point(const engine::Vector3& p);
  static std::string Quoted(std::string_view text);
  static std::string Child(const std::string& path, std::string_view key);
  // A key for an unordered pair of waypoints, the same whichever comes first.
  static std::uint64_t PairKey(std::size_t a, std::size_t b);

 private:
  // Whole-unit x and z of a position on the grid at height 0; nothing for any other position.
  static std::optional<std::int64_t> GridKey(const engine::Vector3& position);

  std::string file_;
  ContentErrors& errors_;
  std::size_t errorsBefore_;
  LevelData data_;
  std::vector<bool> placed_;
  bool waypointsReadable_ = true;
  std::unordered_map<std::string, std::size_t> byId_;
  std::unordered_map<std::int64_t, std::size_t> byPosition_;
};

}  // namespace game
