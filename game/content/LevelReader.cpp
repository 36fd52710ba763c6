// Level reading: value readers and waypoint lookups.
#include "game/content/LevelReader.h"

#include <cmath>
#include <cstdio>

#include "engine/math/Vector3Utils.h"
#include "game/board/DirectionUtils.h"
#include "game/content/ContentNames.h"

namespace game {
namespace {
// Beyond this, single-precision positions stop holding every whole number and distance tests drift.
constexpr float kMaxCoordinate = 10000.0f;

// Turns JSON values into checked C++ ones and holds the waypoint lookups that the sections of a
// level share. A value reader returns nothing when it cannot deliver, and reports mistakes through
// Error, which adds the file label, so callers can go on with the next value. AddWaypoint fills
// the waypoint list along with the lookups by id and by position. Other entries store the indexes
// given out there, so the list must keep its order, and lookups find only what has been added so
// far.
bool IsWhole(float value) {
  return std::floor(value) == value;
}
}  // namespace

// The number of errors already collected is noted, so that earlier ones can be told from those of
// this level. data_.file copies file_ because fileLabel has been moved from.
LevelReader::LevelReader(std::string fileLabel, ContentErrors& errors)
    : file_(std::move(fileLabel)), errors_(errors), errorsBefore_(errors.all().size()) {
  data_.file = file_;
}

void LevelReader::Error(const std::string& path, std::string message) {
  errors_.Add(file_, path, std::move(message));
}

// --- texts -----------------------------------------------------------------------------------------------

std::string LevelReader::Number(double value) {
  char text[32];
  // %g gives up to six significant digits without trailing zeros, so 2.5 prints as 2.5 and 10000
  // as 10000; the buffer has room for the longest such text.
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

// Built by appending: GCC's -Wrestrict misreads the chain of operator+ on a literal at -O3.
std::string LevelReader::Point(const engine::Vector3& p) {
  std::string text = "(";
  text.append(Number(p.x)).append(", ").append(Number(p.y)).append(", ").append(Number(p.z)).append(")");
  return text;
}

std::string LevelReader::Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append("\"").append(text).append("\"");
  return quoted;
}

std::string LevelReader::Child(const std::string& path, std::string_view key) {
  return JsonFile::Child(path, std::string(key));
}

std::string LevelReader::Describe(std::size_t waypoint) const {
  // The index is not checked, so it must come from one of the lookups.
  const LevelData::WaypointData& w = data_.waypoints[waypoint];
  return Quoted(w.id) + " " + Point(w.at);
}

std::uint64_t LevelReader::PairKey(std::size_t a, std::size_t b) {
  const auto low = static_cast<std::uint64_t>(a < b ? a : b);
  const auto high = static_cast<std::uint64_t>(a < b ? b : a);
  // The larger index goes into the upper half, so (3, 7) and (7, 3) both give 7 * 2^32 + 3. Keys
  // are unique as long as indexes fit in 32 bits.
  return (high << 32) ^ low;
}

// --- value readers ---------------------------------------------------------------------------------------

bool LevelReader::IsObjectWithKeys(const Json& value, const std::string& path,
                                   std::initializer_list<std::string_view> keys) {
  if (!value.is_object()) {
    Error(path, "must be an object");
    return false;
  }
  for (const auto& [key, item] : value.items()) {
    bool known = false;
    for (std::string_view allowed : keys) {
      known = known || key == allowed;
    }
    if (!known) {
      std::string expected;
      for (std::string_view allowed : keys) {
        expected += (expected.empty() ? "" : ", ") + Quoted(allowed);
      }
      Error(Child(path, key), "unknown key (expected " + expected + ")");
    }
  }
  // True even after unknown keys were reported, so the caller can still read and check the known
  // ones. False means only that the value is no object.
  return true;
}

// The pointer leads into the caller's JSON, which has to outlive its use. Null covers a missing
// key, reported only if required, and a value that is not a list, which is reported in either
// case.
const LevelReader::Json* LevelReader::ListAt(const Json& object, std::string_view key, const std::string& path,
                                             bool required) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) {
      Error(Child(path, key), "is required");
    }
    return nullptr;
  }
  if (!found->is_array()) {
    Error(Child(path, key), "must be a list");
    return nullptr;
  }
  return &*found;
}

std::optional<std::string> LevelReader::StringAt(const Json& object, std::string_view key, const std::string& path,
                                                 bool required) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) {
      Error(Child(path, key), "is required");
    }
    return std::nullopt;
  }
  if (!found->is_string()) {
    Error(Child(path, key), "must be a string");
    return std::nullopt;
  }
  // An empty string passes; a caller that needs some text has to test for it, as TargetId does.
  return found->get<std::string>();
}

std::optional<bool> LevelReader::BoolAt(const Json& object, std::string_view key, const std::string& path) {
  const auto found = object.find(key);
  // A missing key is not reported here, so a caller that requires the value must do so itself.
  if (found == object.end()) {
    return std::nullopt;
  }
  if (!found->is_boolean()) {
    Error(Child(path, key), "must be true or false");
    return std::nullopt;
  }
  return found->get<bool>();
}

std::optional<engine::Vector3> LevelReader::Position(const Json& value, const std::string& path, bool onGrid) {
  // The size is tested before the elements, so a shorter list is never indexed past its end.
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number()) {
    Error(path, "must be a position [x, y, z] of three numbers");
    return std::nullopt;
  }
  const engine::Vector3 p(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  for (int axis = 0; axis < 3; ++axis) {
    // isfinite is needed for NaN, which compares false with the limit. The limit itself is
    // allowed: 10000 passes, 10001 does not.
    if (!std::isfinite(p[axis]) || std::fabs(p[axis]) > kMaxCoordinate) {
      Error(path, "coordinates must lie within " + Number(-kMaxCoordinate) + " and " + Number(kMaxCoordinate));
      return std::nullopt;
    }
  }
  // Height is left out of the grid test; callers that need a certain y check it themselves, as
  // ReadMovers does.
  if (onGrid && (!IsWhole(p.x) || !IsWhole(p.z))) {
    Error(path, "is off the whole-unit grid: x and z must be whole numbers, not " + Point(p));
    return std::nullopt;
  }
  return p;
}

std::optional<Character::CharacterClass> LevelReader::ClassAt(const Json& object, const std::string& path,
                                                              bool required) {
  auto name = StringAt(object, "class", path, required);
  if (!name) {
    return std::nullopt;
  }
  auto characterClass = ContentNames::ClassFromName(*name);
  if (!characterClass) {
    Error(Child(path, "class"), Quoted(*name) + " is not a class; use " + ContentNames::ClassChoices());
  }
  return characterClass;
}

// --- waypoints -------------------------------------------------------------------------------------------

std::optional<std::int64_t> LevelReader::GridKey(const engine::Vector3& position) {
  // Only whole x and z at height 0 have a key. The range test also stops infinity, which IsWhole
  // lets through, and keeps the casts below within what the integers can hold.
  if (position.y != 0.0f || !IsWhole(position.x) || !IsWhole(position.z) ||
      std::fabs(position.x) > kMaxCoordinate || std::fabs(position.z) > kMaxCoordinate) {
    return std::nullopt;
  }
  const auto x = static_cast<std::int64_t>(position.x);
  // Going through uint32_t stops a negative z from spreading its sign bits over the half that
  // holds x. For x = 2 and z = -1 the key is 0x2FFFFFFFF.
  const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(position.z));
  return (x << 32) ^ static_cast<std::int64_t>(z);
}

void LevelReader::ReserveWaypoints(std::size_t count) {
  data_.waypoints.reserve(count);
  placed_.reserve(count);
  byId_.reserve(count);
  byPosition_.reserve(count);
}

void LevelReader::AddWaypoint(LevelData::WaypointData waypoint, bool idRead, bool placed) {
  // Taken before the push_back below, so it is the index the waypoint will have.
  const std::size_t index = data_.waypoints.size();
  if (idRead) {
    // emplace does not replace an entry, so with a repeated id the first waypoint remains the one
    // found.
    byId_.emplace(waypoint.id, index);
  }
  if (placed) {
    if (const auto key = GridKey(waypoint.at)) {
      byPosition_.emplace(*key, index);
    }
  }
  // Stored even without a usable id or position: waypoints and placed_ must grow together, as both
  // are read with the same index.
  data_.waypoints.push_back(std::move(waypoint));
  placed_.push_back(placed);
}

std::optional<std::size_t> LevelReader::WaypointWithId(const std::string& id) const {
  const auto found = byId_.find(id);
  if (found == byId_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<std::size_t> LevelReader::WaypointAt(const engine::Vector3& position) const {
  const auto key = GridKey(position);
  // A position off the grid or at another height is simply a place without a waypoint, not an
  // error.
  if (!key) {
    return std::nullopt;
  }
  const auto found = byPosition_.find(*key);
  if (found == byPosition_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<Direction> LevelReader::AdjacentDirection(std::size_t from, std::size_t to) const {
  if (!placed_[from] || !placed_[to]) {
    return std::nullopt;
  }
  const engine::Vector3 a = data_.waypoints[from].at;
  const engine::Vector3 b = data_.waypoints[to].at;
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    // The direction leads from `from` to `to`, so the order of the arguments matters. The same
    // waypoint given twice matches none of the four steps.
    if (engine::Vector3Utils::Equal(a + DirectionUtils::GetDirectionVector(dir), b)) {
      return dir;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> LevelReader::WaypointRef(const Json& value, const std::string& path) {
  if (!value.is_string()) {
    Error(path, "must be a waypoint id (a string)");
    return std::nullopt;
  }
  const std::string id = value.get<std::string>();
  auto index = WaypointWithId(id);
  // While waypointsReadable_ is false an unknown id passes without a message, which spares one
  // error per reference. The result is empty all the same, so callers still have to test it.
  if (!index && waypointsReadable_) {
    Error(path, "refers to unknown waypoint " + Quoted(id));
  }
  return index;
}

std::optional<std::size_t> LevelReader::WaypointRefAt(const Json& object, std::string_view key,
                                                      const std::string& path) {
  const auto found = object.find(key);
  if (found == object.end()) {
    Error(Child(path, key), "is required");
    return std::nullopt;
  }
  return WaypointRef(*found, Child(path, key));
}

std::optional<std::pair<std::size_t, std::size_t>> LevelReader::WaypointPair(const Json& value,
                                                                             const std::string& path) {
  if (!value.is_array() || value.size() != 2) {
    Error(path, "must be a pair of waypoint ids [\"a\", \"b\"]");
    return std::nullopt;
  }
  // Both ids are looked up before either result is tested, so two bad ids give two messages. The
  // same id twice is accepted here and fails later in AdjacentDirection.
  auto a = WaypointRef(value[0], JsonFile::Index(path, 0));
  auto b = WaypointRef(value[1], JsonFile::Index(path, 1));
  if (!a || !b) {
    return std::nullopt;
  }
  return std::make_pair(*a, *b);
}

}  // namespace game
