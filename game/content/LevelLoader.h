// Reads a level file and validates all of it before anything is built: every problem is collected with the
// file, its JSON path and what is wrong, and a level with any problem yields no data at all.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/content/ContentError.h"
#include "game/content/JsonFile.h"
#include "game/content/LevelData.h"

namespace game {

class LevelLoader {
 public:
  using Json = JsonFile::Json;

  // The level, or nothing with every problem added to `errors`.
  static std::optional<LevelData> Load(const std::filesystem::path& file, ContentErrors& errors);
  static std::optional<LevelData> LoadFromText(const std::string& text, const std::string& fileLabel,
                                               ContentErrors& errors);
  static std::optional<LevelData> FromJson(const Json& document, const std::string& fileLabel, ContentErrors& errors);

 private:
  LevelLoader(std::string fileLabel, ContentErrors& errors);

  void ReadLevel(const Json& root);
  void ReadWaypoints(const Json& root);
  void ReadLinks(const Json& root);
  void ReadAdjacentLinks(const Json* unlinked);
  void ReadExplicitLinks(const Json& links);
  void ReadCharacters(const Json& root, bool heroes);
  void CheckOccupancy();
  void ReadMovers(const Json& root);
  void ReadTurntables(const Json& root);
  void ReadSwitches(const Json& root);
  void ReadCollectibles(const Json& root);
  void ReadSolutionAndTutorial(const Json& root);
  void ReadNewCharacter(const Json& root);
  void ReadCamera(const Json& root);
  void ReadPalette(const Json& root);

  // Value readers: each reports its own problem at `path` and returns nothing when the value is unusable.
  bool IsObjectWithKeys(const Json& value, const std::string& path, std::initializer_list<std::string_view> keys);
  const Json* ListAt(const Json& object, std::string_view key, const std::string& path, bool required);
  std::optional<std::string> StringAt(const Json& object, std::string_view key, const std::string& path, bool required);
  std::optional<bool> BoolAt(const Json& object, std::string_view key, const std::string& path);
  std::optional<engine::Vector3> Position(const Json& value, const std::string& path, bool onGrid);
  std::optional<std::size_t> WaypointRef(const Json& value, const std::string& path);
  std::optional<std::size_t> WaypointRefAt(const Json& object, std::string_view key, const std::string& path);
  std::optional<std::pair<std::size_t, std::size_t>> WaypointPair(const Json& value, const std::string& path);
  // A new switch-target id, or nothing when it is missing, empty or already used.
  std::optional<std::string> TargetId(const Json& object, const std::string& path);
  std::optional<Character::CharacterClass> ClassAt(const Json& object, const std::string& path, bool required);
  // The direction in which `to` stands one unit from `from` at the same height, if it does (and both
  // positions were read).
  std::optional<Direction> AdjacentDirection(std::size_t from, std::size_t to) const;

  void Error(const std::string& path, std::string message);
  std::string Describe(std::size_t waypoint) const;

  std::string file_;
  ContentErrors& errors_;
  std::size_t errorsBefore_;
  LevelData data_;
  // One mistake is reported once, not again by every rule that depends on it: a waypoint whose position
  // could not be read takes part in no position check, and while some waypoint's id could not be read an
  // unknown reference may mean that one, so it is not reported.
  std::vector<bool> placed_;
  bool idsComplete_ = true;
  // Start waypoint and JSON path of every character read, heroes first.
  std::vector<std::pair<std::size_t, std::string>> occupants_;
  // Switch targets by id (movers and turntables share one set of ids), with the path that defined each.
  std::map<std::string, std::pair<LevelData::TargetRef, std::string>> targets_;
};

}  // namespace game
