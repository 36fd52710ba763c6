// Level file reading and validation.
#include "game/content/LevelLoader.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "engine/math/Vector3Utils.h"
#include "game/board/DirectionUtils.h"
#include "game/content/ContentNames.h"

namespace game {
namespace {
// Beyond this, single-precision positions stop holding every whole number and distance tests drift.
constexpr float kMaxCoordinate = 10000.0f;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

std::string Point(const engine::Vector3& p) {
  return std::string("(").append(Number(p.x)).append(", ").append(Number(p.y)).append(", ").append(Number(p.z)) + ")";
}

std::string Quoted(std::string_view text) {
  return std::string("\"").append(text).append("\"");
}

bool IsWhole(float value) {
  return std::floor(value) == value;
}

std::string Child(const std::string& path, std::string_view key) {
  return JsonFile::Child(path, std::string(key));
}
}  // namespace

LevelLoader::LevelLoader(std::string fileLabel, ContentErrors& errors)
    : file_(std::move(fileLabel)), errors_(errors), errorsBefore_(errors.all().size()) {
  data_.file = file_;
}

std::optional<LevelData> LevelLoader::Load(const std::filesystem::path& file, ContentErrors& errors) {
  auto document = JsonFile::Read(file, errors);
  if (!document) {
    return std::nullopt;
  }
  return FromJson(*document, file.string(), errors);
}

std::optional<LevelData> LevelLoader::LoadFromText(const std::string& text, const std::string& fileLabel,
                                                   ContentErrors& errors) {
  auto document = JsonFile::Parse(text, fileLabel, errors);
  if (!document) {
    return std::nullopt;
  }
  return FromJson(*document, fileLabel, errors);
}

std::optional<LevelData> LevelLoader::FromJson(const Json& document, const std::string& fileLabel,
                                               ContentErrors& errors) {
  LevelLoader loader(fileLabel, errors);
  loader.ReadLevel(document);
  if (errors.all().size() != loader.errorsBefore_) {
    return std::nullopt;
  }
  return std::move(loader.data_);
}

void LevelLoader::Error(const std::string& path, std::string message) {
  errors_.Add(file_, path, std::move(message));
}

std::string LevelLoader::Describe(std::size_t waypoint) const {
  const LevelData::WaypointData& w = data_.waypoints[waypoint];
  return Quoted(w.id) + " " + Point(w.at);
}

void LevelLoader::ReadLevel(const Json& root) {
  if (!IsObjectWithKeys(root, "$",
                        {"title", "waypoints", "links", "unlinked", "heroes", "enemies", "switches", "movers",
                         "turntables", "collectibles", "solution", "tutorial", "newCharacter", "camera", "palette"})) {
    return;
  }
  if (auto title = StringAt(root, "title", "$", false)) {
    data_.title = *title;
  }
  ReadWaypoints(root);
  ReadLinks(root);
  ReadCharacters(root, true);
  ReadCharacters(root, false);
  CheckOccupancy();
  ReadMovers(root);
  ReadTurntables(root);
  ReadSwitches(root);
  ReadCollectibles(root);
  ReadSolutionAndTutorial(root);
  ReadNewCharacter(root);
  ReadCamera(root);
  ReadPalette(root);
}

// --- value readers ---------------------------------------------------------------------------------------

bool LevelLoader::IsObjectWithKeys(const Json& value, const std::string& path,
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
  return true;
}

const LevelLoader::Json* LevelLoader::ListAt(const Json& object, std::string_view key, const std::string& path,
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

std::optional<std::string> LevelLoader::StringAt(const Json& object, std::string_view key, const std::string& path,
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
  return found->get<std::string>();
}

std::optional<bool> LevelLoader::BoolAt(const Json& object, std::string_view key, const std::string& path) {
  const auto found = object.find(key);
  if (found == object.end()) {
    return std::nullopt;
  }
  if (!found->is_boolean()) {
    Error(Child(path, key), "must be true or false");
    return std::nullopt;
  }
  return found->get<bool>();
}

std::optional<engine::Vector3> LevelLoader::Position(const Json& value, const std::string& path, bool onGrid) {
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number()) {
    Error(path, "must be a position [x, y, z] of three numbers");
    return std::nullopt;
  }
  const engine::Vector3 p(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(p[axis]) || std::fabs(p[axis]) > kMaxCoordinate) {
      Error(path, "coordinates must lie within " + Number(-kMaxCoordinate) + " and " + Number(kMaxCoordinate));
      return std::nullopt;
    }
  }
  if (onGrid && (!IsWhole(p.x) || !IsWhole(p.z))) {
    Error(path, "is off the whole-unit grid: x and z must be whole numbers, not " + Point(p));
    return std::nullopt;
  }
  return p;
}

std::optional<std::size_t> LevelLoader::WaypointRef(const Json& value, const std::string& path) {
  if (!value.is_string()) {
    Error(path, "must be a waypoint id (a string)");
    return std::nullopt;
  }
  const std::string id = value.get<std::string>();
  auto index = data_.FindWaypoint(id);
  if (!index && idsComplete_) {
    Error(path, "refers to unknown waypoint " + Quoted(id));
  }
  return index;
}

std::optional<std::size_t> LevelLoader::WaypointRefAt(const Json& object, std::string_view key,
                                                      const std::string& path) {
  const auto found = object.find(key);
  if (found == object.end()) {
    Error(Child(path, key), "is required");
    return std::nullopt;
  }
  return WaypointRef(*found, Child(path, key));
}

std::optional<std::pair<std::size_t, std::size_t>> LevelLoader::WaypointPair(const Json& value,
                                                                             const std::string& path) {
  if (!value.is_array() || value.size() != 2) {
    Error(path, "must be a pair of waypoint ids [\"a\", \"b\"]");
    return std::nullopt;
  }
  auto a = WaypointRef(value[0], JsonFile::Index(path, 0));
  auto b = WaypointRef(value[1], JsonFile::Index(path, 1));
  if (!a || !b) {
    return std::nullopt;
  }
  return std::make_pair(*a, *b);
}

std::optional<Character::CharacterClass> LevelLoader::ClassAt(const Json& object, const std::string& path,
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

std::optional<Direction> LevelLoader::AdjacentDirection(std::size_t from, std::size_t to) const {
  if (!placed_[from] || !placed_[to]) {
    return std::nullopt;
  }
  const engine::Vector3 a = data_.waypoints[from].at;
  const engine::Vector3 b = data_.waypoints[to].at;
  for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
    if (engine::Vector3Utils::Equal(a + DirectionUtils::GetDirectionVector(dir), b)) {
      return dir;
    }
  }
  return std::nullopt;
}

// --- the board -----------------------------------------------------------------------------------------

void LevelLoader::ReadWaypoints(const Json& root) {
  const Json* list = ListAt(root, "waypoints", "$", true);
  if (list == nullptr) {
    idsComplete_ = false;
    return;
  }
  if (list->empty()) {
    Error("$.waypoints", "must list at least one waypoint");
    return;
  }
  bool hasGoal = false;
  bool goalsRead = true;  // a goal flag that could not be read may be the goal
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.waypoints", i);
    const Json& entry = (*list)[i];
    LevelData::WaypointData waypoint;
    bool positionRead = false;
    bool idRead = false;
    goalsRead = goalsRead && entry.is_object();
    if (IsObjectWithKeys(entry, path, {"id", "at", "goal", "hitPoints", "active"})) {
      if (auto id = StringAt(entry, "id", path, true)) {
        if (id->empty()) {
          Error(Child(path, "id"), "must not be empty");
        } else if (auto earlier = data_.FindWaypoint(*id)) {
          Error(Child(path, "id"), Quoted(*id) + " is already the id of " + JsonFile::Index("$.waypoints", *earlier));
        } else {
          waypoint.id = *id;
          idRead = true;
        }
      }
      if (const auto at = entry.find("at"); at == entry.end()) {
        Error(Child(path, "at"), "is required");
      } else if (auto position = Position(*at, Child(path, "at"), true)) {
        waypoint.at = *position;
        positionRead = true;
      }
      const auto goal = BoolAt(entry, "goal", path);
      waypoint.goal = goal.value_or(false);
      goalsRead = goalsRead && (goal.has_value() || !entry.contains("goal"));
      waypoint.active = BoolAt(entry, "active", path).value_or(true);
      if (const auto hitPoints = entry.find("hitPoints"); hitPoints != entry.end()) {
        if (!hitPoints->is_number_integer() ||
            (hitPoints->get<std::int64_t>() != 1 && hitPoints->get<std::int64_t>() != 2)) {
          Error(Child(path, "hitPoints"),
                "must be 1 or 2 (the arrivals a breakable column takes); leave it out for an unbreakable waypoint");
        } else {
          waypoint.hitPoints = hitPoints->get<std::int32_t>();
        }
      }
    }
    if (positionRead) {
      for (std::size_t j = 0; j < data_.waypoints.size(); ++j) {
        if (placed_[j] && engine::Vector3Utils::Equal(data_.waypoints[j].at, waypoint.at)) {
          Error(Child(path, "at"), "two waypoints at one position: " + JsonFile::Index("$.waypoints", j) +
                                       " already stands at " + Point(waypoint.at));
          break;
        }
      }
    }
    hasGoal = hasGoal || waypoint.goal;
    data_.waypoints.push_back(waypoint);
    placed_.push_back(positionRead);
    idsComplete_ = idsComplete_ && idRead;
  }
  if (!hasGoal && goalsRead) {
    Error("$.waypoints", "no waypoint is the goal: mark one with \"goal\": true");
  }
}

void LevelLoader::ReadLinks(const Json& root) {
  const auto links = root.find("links");
  const auto unlinked = root.find("unlinked");
  const Json* unlinkedList = unlinked == root.end() ? nullptr : &*unlinked;
  if (links == root.end() || (links->is_string() && links->get<std::string>() == "adjacent")) {
    ReadAdjacentLinks(unlinkedList);
    return;
  }
  if (!links->is_array()) {
    Error("$.links", "must be \"adjacent\" or a list of waypoint pairs [[\"a\", \"b\"], ...]");
    return;
  }
  if (unlinkedList != nullptr) {
    Error("$.unlinked", "only goes with \"links\": \"adjacent\"; with a list of links, leave the pair out of it");
  }
  ReadExplicitLinks(*links);
}

void LevelLoader::ReadAdjacentLinks(const Json* unlinked) {
  std::vector<std::pair<std::size_t, std::size_t>> removed;
  if (unlinked != nullptr) {
    if (!unlinked->is_array()) {
      Error("$.unlinked", "must be a list of waypoint pairs [[\"a\", \"b\"], ...]");
    } else {
      for (std::size_t i = 0; i < unlinked->size(); ++i) {
        const std::string path = JsonFile::Index("$.unlinked", i);
        auto pair = WaypointPair((*unlinked)[i], path);
        if (!pair || !placed_[pair->first] || !placed_[pair->second]) {
          continue;
        }
        if (!AdjacentDirection(pair->first, pair->second)) {
          Error(path, Describe(pair->first) + " and " + Describe(pair->second) +
                          " are not one unit apart at the same height, so there is no link to remove");
          continue;
        }
        removed.push_back(*pair);
      }
    }
  }
  for (std::size_t a = 0; a < data_.waypoints.size(); ++a) {
    for (std::size_t b = a + 1; b < data_.waypoints.size(); ++b) {
      const auto dir = AdjacentDirection(a, b);
      if (!dir) {
        continue;
      }
      bool cut = false;
      for (const auto& [x, y] : removed) {
        cut = cut || (x == a && y == b) || (x == b && y == a);
      }
      if (!cut) {
        data_.links.push_back(LevelData::LinkData{a, b, *dir});
      }
    }
  }
}

void LevelLoader::ReadExplicitLinks(const Json& links) {
  for (std::size_t i = 0; i < links.size(); ++i) {
    const std::string path = JsonFile::Index("$.links", i);
    auto pair = WaypointPair(links[i], path);
    if (!pair || !placed_[pair->first] || !placed_[pair->second]) {
      continue;
    }
    const auto [a, b] = *pair;
    const auto dir = AdjacentDirection(a, b);
    if (!dir) {
      Error(path, "a link must join waypoints one unit apart along x or z at the same height; " + Describe(a) +
                      " and " + Describe(b) + " are not");
      continue;
    }
    bool listed = false;
    for (const LevelData::LinkData& link : data_.links) {
      listed = listed || (link.from == a && link.to == b) || (link.from == b && link.to == a);
    }
    if (listed) {
      Error(path, "the link between " + Quoted(data_.waypoints[a].id) + " and " + Quoted(data_.waypoints[b].id) +
                      " is listed twice");
      continue;
    }
    data_.links.push_back(LevelData::LinkData{a, b, *dir});
  }
}

// --- characters ------------------------------------------------------------------------------------------

void LevelLoader::ReadCharacters(const Json& root, bool heroes) {
  const std::string_view key = heroes ? "heroes" : "enemies";
  const std::string listPath = Child("$", key);
  const auto found = root.find(key);
  if (heroes && (found == root.end() || (found->is_array() && found->empty()))) {
    Error(listPath, "a level needs at least one hero");
    return;
  }
  const Json* list = ListAt(root, key, "$", false);
  if (list == nullptr) {
    return;
  }
  std::vector<LevelData::CharacterData>& out = heroes ? data_.heroes : data_.enemies;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index(listPath, i);
    const Json& entry = (*list)[i];
    const bool shaped = heroes ? IsObjectWithKeys(entry, path, {"class", "at", "facing", "startHero"})
                               : IsObjectWithKeys(entry, path, {"class", "at", "facing", "behavior"});
    if (!shaped) {
      continue;
    }
    LevelData::CharacterData character;
    bool usable = true;
    if (auto characterClass = ClassAt(entry, path, true)) {
      character.characterClass = *characterClass;
    } else {
      usable = false;
    }
    if (auto at = WaypointRefAt(entry, "at", path)) {
      character.at = *at;
      if (!data_.waypoints[*at].active) {
        Error(Child(path, "at"), Quoted(data_.waypoints[*at].id) + " is inactive: no character can start there");
      }
      occupants_.emplace_back(*at, path);
    } else {
      usable = false;
    }
    if (auto facing = StringAt(entry, "facing", path, false)) {
      if (auto dir = ContentNames::DirectionFromName(*facing)) {
        character.facing = *dir;
      } else {
        Error(Child(path, "facing"), Quoted(*facing) + " is not a facing; use " + ContentNames::DirectionChoices());
      }
    }
    if (heroes) {
      character.behavior = Behavior::PlayedByHuman;
      character.startHero = BoolAt(entry, "startHero", path).value_or(false);
    } else if (auto name = StringAt(entry, "behavior", path, false)) {
      auto behavior = ContentNames::BehaviorFromName(*name);
      if (!behavior || *behavior == Behavior::PlayedByHuman) {
        Error(Child(path, "behavior"),
              Quoted(*name) + " is not an enemy behaviour; use " + ContentNames::BehaviorChoices(false));
      } else {
        character.behavior = *behavior;
      }
    }
    if (usable) {
      out.push_back(character);
    }
  }
  if (heroes && out.size() > 1) {
    bool marked = false;
    for (const LevelData::CharacterData& hero : out) {
      marked = marked || hero.startHero;
    }
    if (!marked) {
      Error(listPath, "with several heroes, one must be marked \"startHero\": true");
    }
  }
}

void LevelLoader::CheckOccupancy() {
  for (std::size_t i = 0; i < occupants_.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (occupants_[j].first == occupants_[i].first) {
        Error(Child(occupants_[i].second, "at"),
              "two characters on one waypoint: " + Quoted(data_.waypoints[occupants_[i].first].id) + " already holds " +
                  occupants_[j].second);
        break;
      }
    }
  }
}

// --- mechanics -------------------------------------------------------------------------------------------

std::optional<std::string> LevelLoader::TargetId(const Json& object, const std::string& path) {
  auto id = StringAt(object, "id", path, true);
  if (!id) {
    return std::nullopt;
  }
  if (id->empty()) {
    Error(Child(path, "id"), "must not be empty");
    return std::nullopt;
  }
  if (const auto earlier = targets_.find(*id); earlier != targets_.end()) {
    Error(Child(path, "id"), Quoted(*id) + " is already the id of " + earlier->second.second);
    return std::nullopt;
  }
  return id;
}

void LevelLoader::ReadMovers(const Json& root) {
  const Json* list = ListAt(root, "movers", "$", false);
  if (list == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.movers", i);
    const Json& entry = (*list)[i];
    if (!IsObjectWithKeys(entry, path, {"id", "waypoint", "to"})) {
      continue;
    }
    auto id = TargetId(entry, path);
    auto waypoint = WaypointRefAt(entry, "waypoint", path);
    std::optional<engine::Vector3> to;
    if (const auto found = entry.find("to"); found == entry.end()) {
      Error(Child(path, "to"), "is required");
    } else {
      to = Position(*found, Child(path, "to"), true);
    }
    if (!id || !waypoint || !to) {
      continue;
    }
    bool usable = true;
    for (const LevelData::MoverData& other : data_.movers) {
      if (other.waypoint == *waypoint) {
        Error(Child(path, "waypoint"),
              Quoted(data_.waypoints[*waypoint].id) + " already slides with mover " + Quoted(other.id));
        usable = false;
      }
    }
    if (placed_[*waypoint]) {
      const engine::Vector3 from = data_.waypoints[*waypoint].at;
      if (to->y != from.y) {
        Error(Child(path, "to"), "must keep the waypoint's height y = " + Number(from.y));
        usable = false;
      } else if (engine::Vector3Utils::Equal(*to, from)) {
        Error(Child(path, "to"), "is where " + Quoted(data_.waypoints[*waypoint].id) + " already stands");
        usable = false;
      }
    }
    for (std::size_t w = 0; w < data_.waypoints.size() && usable; ++w) {
      if (w != *waypoint && placed_[w] && engine::Vector3Utils::Equal(data_.waypoints[w].at, *to)) {
        Error(Child(path, "to"), "would slide onto waypoint " + Quoted(data_.waypoints[w].id));
        usable = false;
      }
    }
    targets_.emplace(*id, std::make_pair(LevelData::TargetRef{true, data_.movers.size()}, path));
    if (usable) {
      data_.movers.push_back(LevelData::MoverData{*id, *waypoint, *to});
    }
  }
}

void LevelLoader::ReadTurntables(const Json& root) {
  const Json* list = ListAt(root, "turntables", "$", false);
  if (list == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.turntables", i);
    const Json& entry = (*list)[i];
    if (!IsObjectWithKeys(entry, path, {"id", "at"})) {
      continue;
    }
    auto id = TargetId(entry, path);
    auto at = WaypointRefAt(entry, "at", path);
    if (!id || !at) {
      continue;
    }
    targets_.emplace(*id, std::make_pair(LevelData::TargetRef{false, data_.turntables.size()}, path));
    bool taken = false;
    for (const LevelData::TurntableData& other : data_.turntables) {
      taken = taken || other.at == *at;
    }
    if (taken) {
      Error(Child(path, "at"), Quoted(data_.waypoints[*at].id) + " already has a turntable");
      continue;
    }
    data_.turntables.push_back(LevelData::TurntableData{*id, *at});
  }
}

void LevelLoader::ReadSwitches(const Json& root) {
  const Json* list = ListAt(root, "switches", "$", false);
  if (list == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.switches", i);
    const Json& entry = (*list)[i];
    if (!IsObjectWithKeys(entry, path, {"kind", "at", "targets"})) {
      continue;
    }
    LevelData::SwitchData switchData;
    bool usable = true;
    if (auto kind = StringAt(entry, "kind", path, true)) {
      if (*kind == "floor") {
        switchData.kind = LevelData::SwitchKind::Floor;
      } else if (*kind == "lever") {
        switchData.kind = LevelData::SwitchKind::Lever;
      } else {
        Error(Child(path, "kind"), Quoted(*kind) + " is not a kind of switch; use \"floor\" or \"lever\"");
        usable = false;
      }
    } else {
      usable = false;
    }
    if (auto at = WaypointRefAt(entry, "at", path)) {
      switchData.at = *at;
    } else {
      usable = false;
    }
    const Json* targets = ListAt(entry, "targets", path, true);
    if (targets != nullptr && targets->empty()) {
      Error(Child(path, "targets"), "must name at least one mover or turntable");
    }
    for (std::size_t t = 0; targets != nullptr && t < targets->size(); ++t) {
      const std::string targetPath = JsonFile::Index(Child(path, "targets"), t);
      const Json& target = (*targets)[t];
      if (!target.is_string()) {
        Error(targetPath, "must be the id of a mover or turntable");
        continue;
      }
      const auto found = targets_.find(target.get<std::string>());
      if (found == targets_.end()) {
        Error(targetPath, "refers to unknown mover or turntable " + Quoted(target.get<std::string>()));
        continue;
      }
      bool listed = false;
      for (const LevelData::TargetRef& earlier : switchData.targets) {
        listed =
            listed || (earlier.isMover == found->second.first.isMover && earlier.index == found->second.first.index);
      }
      if (listed) {
        Error(targetPath, Quoted(target.get<std::string>()) + " is listed twice");
        continue;
      }
      switchData.targets.push_back(found->second.first);
    }
    if (!usable) {
      continue;
    }
    bool taken = false;
    for (const LevelData::SwitchData& other : data_.switches) {
      taken = taken || (other.at == switchData.at && other.kind == switchData.kind);
    }
    if (taken) {
      Error(Child(path, "at"), Quoted(data_.waypoints[switchData.at].id) + " already has a " +
                                   (switchData.kind == LevelData::SwitchKind::Floor ? "floor switch" : "lever"));
      continue;
    }
    data_.switches.push_back(std::move(switchData));
  }
}

void LevelLoader::ReadCollectibles(const Json& root) {
  const Json* list = ListAt(root, "collectibles", "$", false);
  for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.collectibles", i);
    auto at = WaypointRef((*list)[i], path);
    if (!at) {
      continue;
    }
    bool listed = false;
    for (std::size_t earlier : data_.collectibles) {
      listed = listed || earlier == *at;
    }
    if (listed) {
      Error(path, Quoted(data_.waypoints[*at].id) + " already has a collectible");
      continue;
    }
    data_.collectibles.push_back(*at);
  }
}

void LevelLoader::ReadSolutionAndTutorial(const Json& root) {
  const Json* solution = ListAt(root, "solution", "$", false);
  for (std::size_t i = 0; solution != nullptr && i < solution->size(); ++i) {
    if (auto step = Position((*solution)[i], JsonFile::Index("$.solution", i), true)) {
      data_.solution.push_back(*step);
    }
  }
  const Json* tutorial = ListAt(root, "tutorial", "$", false);
  for (std::size_t i = 0; tutorial != nullptr && i < tutorial->size(); ++i) {
    if (!(*tutorial)[i].is_string()) {
      Error(JsonFile::Index("$.tutorial", i), "must be a string");
      continue;
    }
    data_.tutorial.push_back((*tutorial)[i].get<std::string>());
  }
}

void LevelLoader::ReadNewCharacter(const Json& root) {
  const auto found = root.find("newCharacter");
  if (found == root.end() || !IsObjectWithKeys(*found, "$.newCharacter", {"isPlayer", "class"})) {
    return;
  }
  LevelData::NewCharacterData newCharacter;
  auto isPlayer = BoolAt(*found, "isPlayer", "$.newCharacter");
  if (!isPlayer && !found->contains("isPlayer")) {
    Error("$.newCharacter.isPlayer", "is required");
  }
  auto characterClass = ClassAt(*found, "$.newCharacter", true);
  if (isPlayer && characterClass) {
    newCharacter.isPlayer = *isPlayer;
    newCharacter.characterClass = *characterClass;
    data_.newCharacter = newCharacter;
  }
}

void LevelLoader::ReadCamera(const Json& root) {
  const auto found = root.find("camera");
  if (found == root.end() || !IsObjectWithKeys(*found, "$.camera", {"height", "tilt", "fieldOfView"})) {
    return;
  }
  LevelCameraSettings camera;
  bool numbers = true;
  const struct {
    std::string_view key;
    float* value;
  } fields[] = {{"tilt", &camera.tilt}, {"fieldOfView", &camera.fieldOfView}};
  for (const auto& field : fields) {
    if (const auto value = found->find(field.key); value != found->end()) {
      if (value->is_number()) {
        *field.value = value->get<float>();
      } else {
        Error(Child("$.camera", field.key), "must be a number");
        numbers = false;
      }
    }
  }
  if (const auto height = found->find("height"); height != found->end()) {
    if (height->is_number()) {
      camera.height = height->get<float>();
    } else {
      Error("$.camera.height", "must be a number");
      numbers = false;
    }
  }
  if (!numbers) {
    return;
  }
  for (std::string& problem : camera.Problems()) {
    Error("$.camera", std::move(problem));
  }
  data_.camera = camera;
}

void LevelLoader::ReadPalette(const Json& root) {
  const Json* list = ListAt(root, "palette", "$", false);
  if (list == nullptr) {
    return;
  }
  std::vector<engine::Color> palette;
  bool good = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.palette", i);
    const auto color =
        (*list)[i].is_string() ? ContentNames::ColorFromName((*list)[i].get<std::string>()) : std::nullopt;
    if (!color) {
      Error(path, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      good = false;
      continue;
    }
    // An unpainted target is white: a white switch would read as "not coloured yet" to the colorizer.
    if (color->r == 1.0f && color->g == 1.0f && color->b == 1.0f && color->a == 1.0f) {
      Error(path, "white is the colour of an unpainted target and cannot mark a switch");
      good = false;
      continue;
    }
    for (std::size_t earlier = 0; earlier < palette.size(); ++earlier) {
      if (palette[earlier] == *color) {
        Error(path, "repeats the colour of entry " + std::to_string(earlier) + ": two switches would look alike");
        good = false;
      }
    }
    palette.push_back(*color);
  }
  // Each switch takes the next colour; one without would stay uncoloured.
  if (good && !palette.empty() && palette.size() < data_.switches.size()) {
    Error("$.palette", "has " + std::to_string(palette.size()) + " colours for " +
                           std::to_string(data_.switches.size()) + " switches");
    good = false;
  }
  if (good) {
    data_.palette = std::move(palette);
  }
}

}  // namespace game
