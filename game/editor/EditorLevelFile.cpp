// Level files to and from the editor's level.
#include "game/editor/EditorLevelFile.h"

#include <cmath>
#include <span>
#include <unordered_set>

#include "engine/platform/AtomicFile.h"
#include "game/content/ContentNames.h"
#include "game/content/LevelLoader.h"

namespace game {
namespace {

using Json = EditorLevelFile::Json;

// Turns the loader's level data into an EditorLevel and an EditorLevel back into JSON text. On the
// way in, waypoint indices become grid cells; on the way out, cells become tile ids again, looked
// up in the level being written. Load ends in FromJson, while Save takes its text from ToText,
// which lays out the document ToJson builds. PlaceOf relies on ToJson writing each list in the
// order of its vector, so that an index in a JSON path is also an index into the level.
EditorCell CellOf(const engine::Vector3& at) {
  return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.z))};
}

// The height is written as 0, since a cell has none: the cell (3, -2) becomes [3, 0, -2].
Json Point(const EditorCell& cell) {
  return Json::array({cell.x, 0, cell.z});
}

// A key for a pair of tile indices that is the same in either order: (5, 2) and (2, 5) both put 2
// in the high half and 5 in the low half. Keys stay distinct as long as an index fits in 32 bits.
std::uint64_t PairKey(std::size_t a, std::size_t b) {
  if (a > b) {
    std::swap(a, b);
  }
  return (static_cast<std::uint64_t>(a) << 32) ^ b;
}

// Uses c.at as an index without a check, so `data` must be the loader's result with its waypoints
// still in place. The values follow the member order of Figure.
EditorLevel::Figure FigureOf(const LevelData& data, const LevelData::CharacterData& c) {
  return {c.characterClass, CellOf(data.waypoints[c.at].at), c.facing, c.behavior, c.startHero};
}

// The level's own extent, with every place a mover slides to.
bool FitsTheGrid(const EditorLevel& level) {
  // An empty level has no extent to exceed. Otherwise the first tile is already part of the level,
  // so asking about it adds nothing and the answer covers the level as it stands.
  return level.tiles.empty() || level.FitsWith(level.tiles.front().at);
}

// Writes a value on one line with a space after each comma and colon, as in {"id": "w1", "at": [0,
// 0, 1]}. It calls itself for objects and arrays and leaves strings, numbers, booleans and null to
// dump().
void WriteCompact(const Json& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      out += first ? "" : ", ";
      first = false;
      // Going through Json gives the key its quotes and escapes.
      out += Json(key).dump();
      out += ": ";
      WriteCompact(item, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      out += i == 0 ? "" : ", ";
      WriteCompact(value[i], out);
    }
    out += ']';
  } else {
    out += value.dump();
  }
}

}  // namespace

std::optional<EditorLevel> EditorLevelFile::Load(const std::filesystem::path& file, ContentErrors& errors) {
  const auto document = JsonFile::Read(file, LevelLoader::kFileLimit, errors);
  if (!document) {
    return std::nullopt;
  }
  return FromJson(*document, file.string(), errors);
}

// The loader has turned the names in the document into indices by the time the level is built, so
// each lookup below goes into the lists of `data`. The tiles must keep the order of the waypoints,
// because the links are compared by index.
std::optional<EditorLevel> EditorLevelFile::FromJson(const Json& document, const std::string& fileLabel,
                                                     ContentErrors& errors) {
  const auto data = LevelLoader::FromJson(document, fileLabel, errors);
  if (!data) {
    return std::nullopt;
  }
  EditorLevel level;
  level.title = data->title;
  level.tiles.reserve(data->waypoints.size());
  for (const auto& w : data->waypoints) {
    // The loader's mark for an unbreakable tile becomes 0 here, and ToJson leaves hitPoints out
    // for 0.
    level.tiles.push_back(
        {w.id, CellOf(w.at), w.goal, w.hitPoints == Waypoint::kUnbreakable ? 0 : w.hitPoints, w.active});
  }
  // Checked before the movers are added, so a failure here comes from the tiles alone and the
  // error can name the waypoints.
  if (!FitsTheGrid(level)) {
    errors.Add(fileLabel, "$.waypoints",
               "the board is larger than the editor's grid of " + std::to_string(EditorLevel::kMaxSide) + " x " +
                   std::to_string(EditorLevel::kMaxSide) + " squares");
    return std::nullopt;
  }
  // Every pair of neighbouring tiles is linked unless its link is cut, whether the file listed its links
  // or cut them from the adjacent ones.
  std::unordered_set<std::uint64_t> linked;
  for (const auto& link : data->links) {
    linked.insert(PairKey(link.from, link.to));
  }
  for (std::size_t a = 0; a < level.tiles.size(); ++a) {
    for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
      const EditorCell next = level.tiles[a].at.Neighbour(dir);
      const auto b = level.TileIndex(next);
      // Each neighbouring pair is met from both ends, and *b > a keeps one of them. With tile 0 at
      // (0, 0) and tile 1 at (1, 0), going Right from 0 records the cut if the link is missing;
      // going Left from 1 is skipped.
      if (b && *b > a && !linked.contains(PairKey(a, *b))) {
        level.cuts.push_back({level.tiles[a].at, next});
      }
    }
  }
  for (const auto& hero : data->heroes) {
    level.heroes.push_back(FigureOf(*data, hero));
  }
  for (const auto& enemy : data->enemies) {
    level.enemies.push_back(FigureOf(*data, enemy));
  }
  for (const auto& mover : data->movers) {
    // The mover's tile is a waypoint index, but its destination is a position of its own and needs
    // no tile.
    level.movers.push_back({mover.id, CellOf(data->waypoints[mover.waypoint].at), CellOf(mover.to)});
  }
  for (const auto& turntable : data->turntables) {
    level.turntables.push_back({turntable.id, CellOf(data->waypoints[turntable.at].at)});
  }
  // The tiles alone passed the same test above, so what fails here is a mover's destination.
  if (!FitsTheGrid(level)) {
    errors.Add(fileLabel, "$.movers",
               "a mover slides beyond the editor's grid of " + std::to_string(EditorLevel::kMaxSide) + " x " +
                   std::to_string(EditorLevel::kMaxSide) + " squares");
    return std::nullopt;
  }
  for (const auto& s : data->switches) {
    // Targets are held by id instead of index, so adding or removing other movers and turntables
    // does not shift them.
    EditorLevel::Switch editorSwitch{s.kind, CellOf(data->waypoints[s.at].at), {}};
    for (const auto& target : s.targets) {
      editorSwitch.targets.push_back(target.isMover ? data->movers[target.index].id
                                                    : data->turntables[target.index].id);
    }
    level.switches.push_back(std::move(editorSwitch));
  }
  for (std::size_t gem : data->collectibles) {
    level.gems.push_back(CellOf(data->waypoints[gem].at));
  }
  for (const auto& step : data->solution) {
    level.solution.push_back(CellOf(step));
  }
  for (const char* key : kKeptKeys) {
    // A key absent from the document stays absent from `kept`, so ToJson does not invent it.
    if (const auto found = document.find(key); found != document.end()) {
      level.kept[key] = *found;
    }
  }
  return level;
}

// Waypoints, heroes and the solution are written even when empty; the other lists are left out
// then. In nlohmann's ordered_json, adding a key can move the values already held, so each
// reference taken from `doc` is finished with before the next key is added.
Json EditorLevelFile::ToJson(const EditorLevel& level) {
  // A cell without a tile gives null in place of an id.
  auto idAt = [&](const EditorCell& cell) {
    const EditorLevel::Tile* tile = level.TileAt(cell);
    return tile != nullptr ? Json(tile->id) : Json(nullptr);
  };
  Json doc = Json::object();
  doc["title"] = level.title;
  Json& waypoints = doc["waypoints"] = Json::array();
  for (const auto& tile : level.tiles) {
    Json w = {{"id", tile.id}, {"at", Point(tile.at)}};
    // Only what differs from a tile's defaults is written, so a plain tile is just its id and
    // position.
    if (tile.goal) {
      w["goal"] = true;
    }
    if (tile.hitPoints > 0) {
      w["hitPoints"] = tile.hitPoints;
    }
    if (!tile.active) {
      w["active"] = false;
    }
    waypoints.push_back(std::move(w));
  }
  // Written this way even if the file that was read listed its links one by one: the cuts hold the
  // same information for neighbouring tiles.
  doc["links"] = "adjacent";
  if (!level.cuts.empty()) {
    Json& unlinked = doc["unlinked"] = Json::array();
    for (const auto& cut : level.cuts) {
      unlinked.push_back(Json::array({idAt(cut.a), idAt(cut.b)}));
    }
  }
  auto figure = [&](const EditorLevel::Figure& f, bool hero) {
    Json out = {{"class", std::string(ContentNames::ClassName(f.characterClass))},
                {"at", idAt(f.at)},
                {"facing", std::string(ContentNames::DirectionName(f.facing))}};
    // A hero's behaviour is implied by the list it is in, so only enemies write one.
    if (!hero) {
      out["behavior"] = std::string(ContentNames::BehaviorName(f.behavior));
    } else if (f.startHero) {
      out["startHero"] = true;
    }
    return out;
  };
  Json& heroes = doc["heroes"] = Json::array();
  for (const auto& hero : level.heroes) {
    heroes.push_back(figure(hero, true));
  }
  if (!level.enemies.empty()) {
    Json& enemies = doc["enemies"] = Json::array();
    for (const auto& enemy : level.enemies) {
      enemies.push_back(figure(enemy, false));
    }
  }
  if (!level.switches.empty()) {
    Json& switches = doc["switches"] = Json::array();
    for (const auto& s : level.switches) {
      switches.push_back({{"kind", s.kind == LevelData::SwitchKind::Floor ? "floor" : "lever"},
                          {"at", idAt(s.at)},
                          {"targets", s.targets}});
    }
  }
  if (!level.movers.empty()) {
    Json& movers = doc["movers"] = Json::array();
    for (const auto& m : level.movers) {
      movers.push_back({{"id", m.id}, {"waypoint", idAt(m.tile)}, {"to", Point(m.to)}});
    }
  }
  if (!level.turntables.empty()) {
    Json& turntables = doc["turntables"] = Json::array();
    for (const auto& t : level.turntables) {
      turntables.push_back({{"id", t.id}, {"at", idAt(t.at)}});
    }
  }
  if (!level.gems.empty()) {
    Json& gems = doc["collectibles"] = Json::array();
    for (const auto& gem : level.gems) {
      gems.push_back(idAt(gem));
    }
  }
  Json& solution = doc["solution"] = Json::array();
  for (const auto& step : level.solution) {
    solution.push_back(Point(step));
  }
  for (const auto& [key, value] : level.kept.items()) {
    // The palette colours the switches one by one: once switches are added or taken away it no longer
    // fits them, and the default colours take over.
    if (key == "palette" && value.size() != level.switches.size()) {
      // Only the document goes without the palette. It stays in level.kept, so a palette of three
      // colours is written again once there are three switches again.
      continue;
    }
    doc[key] = value;
  }
  return doc;
}

// The outermost object is laid out by hand, one key to a line, and WriteCompact writes everything
// inside it.
std::string EditorLevelFile::ToText(const EditorLevel& level) {
  const Json doc = ToJson(level);
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, value] : doc.items()) {
    out += first ? "  " : ",\n  ";
    first = false;
    out += Json(key).dump() + ": ";
    // A list of entries gets a line per entry; the solution and short lists stay on one line.
    if (value.is_array() && !value.empty() && key != "solution" && (value[0].is_object() || key == "unlinked")) {
      // The cuts are named in the test because their entries are arrays, not objects. The test for
      // an empty list comes first, as value[0] needs an entry.
      out += "[\n";
      for (std::size_t i = 0; i < value.size(); ++i) {
        out += "    ";
        WriteCompact(value[i], out);
        out += i + 1 < value.size() ? ",\n" : "\n";
      }
      out += "  ]";
    } else {
      WriteCompact(value, out);
    }
  }
  out += "\n}\n";
  return out;
}

// Splits the path at its first pair of brackets: "$.movers[0].to" gives the list "movers", the
// digits "0" and the rest ".to". A path without an index, such as "$.title", points at no square.
// The level must be the one the document was written from, or the index may land on another entry.
std::optional<EditorCell> EditorLevelFile::PlaceOf(const EditorLevel& level, const std::string& jsonPath) {
  const auto open = jsonPath.find('[');
  const auto close = jsonPath.find(']', open == std::string::npos ? 0 : open);
  if (jsonPath.rfind("$.", 0) != 0 || open == std::string::npos || close == std::string::npos || close == open + 1) {
    return std::nullopt;
  }
  const std::string list = jsonPath.substr(2, open - 2);
  const std::string digits = jsonPath.substr(open + 1, close - open - 1);
  // Nine digits at most keep the number within any unsigned long, so std::stoul cannot throw for
  // its range. The digits test also refuses a sign, which std::stoul would accept.
  if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const std::size_t i = std::stoul(digits);
  const std::string rest = jsonPath.substr(close + 1);
  // An index past the end of the list gives nothing; otherwise `cell` picks the square out of the
  // entry.
  auto at = [i](const auto& entries, auto cell) -> std::optional<EditorCell> {
    if (i >= entries.size()) {
      return std::nullopt;
    }
    return cell(entries[i]);
  };
  if (list == "waypoints") {
    return at(level.tiles, [](const EditorLevel::Tile& t) { return t.at; });
  }
  if (list == "unlinked") {
    // A cut lies between two squares; the first one stands for it.
    return at(level.cuts, [](const EditorLevel::Cut& c) { return c.a; });
  }
  if (list == "heroes") {
    return at(level.heroes, [](const EditorLevel::Figure& f) { return f.at; });
  }
  if (list == "enemies") {
    return at(level.enemies, [](const EditorLevel::Figure& f) { return f.at; });
  }
  if (list == "switches") {
    return at(level.switches, [](const EditorLevel::Switch& s) { return s.at; });
  }
  if (list == "movers") {
    // Any other path into a mover, such as "$.movers[0].waypoint", gives the tile it carries.
    const bool to = rest.rfind(".to", 0) == 0;
    return at(level.movers, [to](const EditorLevel::Mover& m) { return to ? m.to : m.tile; });
  }
  if (list == "turntables") {
    return at(level.turntables, [](const EditorLevel::Turntable& t) { return t.at; });
  }
  if (list == "collectibles") {
    return at(level.gems, [](const EditorCell& gem) { return gem; });
  }
  if (list == "solution") {
    return at(level.solution, [](const EditorCell& step) { return step; });
  }
  return std::nullopt;
}

// Does not create the folder; EditorSession::Write does that before calling.
bool EditorLevelFile::Save(const EditorLevel& level, const std::filesystem::path& file, std::string* error) {
  const std::string text = ToText(level);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  return engine::AtomicFile::Write(file, std::span<const std::uint8_t>(bytes, text.size()), error);
}

}  // namespace game
