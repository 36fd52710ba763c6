// Level mechanics.
#include "game/content/LevelMechanicsSection.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/math/Vector3Utils.h"

namespace game {
namespace {
using Json = LevelReader::Json;
}  // namespace

// Turns the movers, turntables, switches and collectibles of a level file into entries that refer
// to waypoints and to each other by index. Movers and turntables enter their ids in targets_, and
// the switches look their targets up there, so both must be read before the switches. Collectibles
// need only the waypoints. A bad entry is reported and the reading goes on with the next one.
// targets_ is not cleared between calls, so an instance serves for one Read.
void LevelMechanicsSection::Read(const Json& root) {
  ReadMovers(root);
  ReadTurntables(root);
  ReadSwitches(root);
  ReadCollectibles(root);
}

// Only checks the id and does not register it: the caller adds it to targets_, because it knows
// the kind and index that go with it.
std::optional<std::string> LevelMechanicsSection::TargetId(const Json& object, const std::string& path) {
  auto id = reader_.StringAt(object, "id", path, true);
  if (!id) {
    return std::nullopt;
  }
  if (id->empty()) {
    reader_.Error(LevelReader::Child(path, "id"), "must not be empty");
    return std::nullopt;
  }
  // Movers and turntables share this map, so a turntable cannot reuse a mover's id. The message
  // quotes the path stored by the entry that took the id first.
  if (const auto earlier = targets_.find(*id); earlier != targets_.end()) {
    reader_.Error(LevelReader::Child(path, "id"), LevelReader::Quoted(*id) + " is already the id of " +
                                                      earlier->second.second);
    return std::nullopt;
  }
  return id;
}

void LevelMechanicsSection::ReadMovers(const Json& root) {
  const Json* list = reader_.ListAt(root, "movers", "$", false);
  if (list == nullptr) {
    return;
  }
  LevelData& data = reader_.data();
  // Filled only for movers that are kept, so the index found here can be used in data.movers to
  // name the mover in the message.
  std::unordered_map<std::size_t, std::size_t> sliding;  // waypoint -> its mover
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.movers", i);
    const Json& entry = (*list)[i];
    if (!reader_.IsObjectWithKeys(entry, path, {"id", "waypoint", "to"})) {
      continue;
    }
    // All three fields are read before any is judged, so an entry with several mistakes has each
    // of them reported.
    auto id = TargetId(entry, path);
    auto waypoint = reader_.WaypointRefAt(entry, "waypoint", path);
    std::optional<engine::Vector3> to;
    if (const auto found = entry.find("to"); found == entry.end()) {
      reader_.Error(LevelReader::Child(path, "to"), "is required");
    } else {
      to = reader_.Position(*found, LevelReader::Child(path, "to"), true);
    }
    if (id) {
      // `true` marks a mover, and the current size is the index this entry takes if it is kept
      // below.
      targets_.emplace(*id, std::make_pair(LevelData::TargetRef{true, data.movers.size()}, path));
    }
    bool usable = id && waypoint && to;
    // From here on each check tests for the values it needs, since any of the three may be absent.
    if (waypoint) {
      if (const auto other = sliding.find(*waypoint); other != sliding.end()) {
        reader_.Error(LevelReader::Child(path, "waypoint"), LevelReader::Quoted(data.waypoints[*waypoint].id) +
                                                                " already slides with mover " +
                                                                LevelReader::Quoted(data.movers[other->second].id));
        usable = false;
      }
    }
    // Every waypoint stands at height 0, and a mover keeps it there.
    if (to && to->y != 0.0f) {
      reader_.Error(LevelReader::Child(path, "to"), "must keep the waypoint's height y = " + LevelReader::Number(0.0));
      usable = false;
    } else if (to && waypoint) {
      // Reached only when the target height is 0; at another height WaypointAt would find nothing.
      // The Placed test keeps a waypoint without a usable position from being compared.
      if (reader_.Placed(*waypoint) && engine::Vector3Utils::Equal(*to, data.waypoints[*waypoint].at)) {
        reader_.Error(LevelReader::Child(path, "to"),
                      "is where " + LevelReader::Quoted(data.waypoints[*waypoint].id) + " already stands");
        usable = false;
      } else if (const auto onto = reader_.WaypointAt(*to); onto && *onto != *waypoint) {
        reader_.Error(LevelReader::Child(path, "to"),
                      "would slide onto waypoint " + LevelReader::Quoted(data.waypoints[*onto].id));
        usable = false;
      }
    }
    if (usable) {
      // Must come before push_back, while size() is still the index the new mover is about to
      // take.
      sliding.emplace(*waypoint, data.movers.size());
      data.movers.push_back(LevelData::MoverData{*id, *waypoint, *to});
    }
  }
}

void LevelMechanicsSection::ReadTurntables(const Json& root) {
  const Json* list = reader_.ListAt(root, "turntables", "$", false);
  if (list == nullptr) {
    return;
  }
  LevelData& data = reader_.data();
  std::unordered_set<std::size_t> taken;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.turntables", i);
    const Json& entry = (*list)[i];
    if (!reader_.IsObjectWithKeys(entry, path, {"id", "at"})) {
      continue;
    }
    auto id = TargetId(entry, path);
    auto at = reader_.WaypointRefAt(entry, "at", path);
    if (id) {
      // `false` marks a turntable. The id is registered before the waypoint is judged, so a wrong
      // "at" does not make the id unknown to the switches.
      targets_.emplace(*id, std::make_pair(LevelData::TargetRef{false, data.turntables.size()}, path));
    }
    if (!at) {
      continue;
    }
    // The waypoint counts as taken even when the id was bad, so a second turntable there is still
    // reported. Entries need both a good id and a free waypoint to be stored.
    if (!taken.insert(*at).second) {
      reader_.Error(LevelReader::Child(path, "at"),
                    LevelReader::Quoted(data.waypoints[*at].id) + " already has a turntable");
      continue;
    }
    if (id) {
      data.turntables.push_back(LevelData::TurntableData{*id, *at});
    }
  }
}

void LevelMechanicsSection::ReadSwitches(const Json& root) {
  const Json* list = reader_.ListAt(root, "switches", "$", false);
  if (list == nullptr) {
    return;
  }
  LevelData& data = reader_.data();
  std::unordered_set<std::uint64_t> taken;  // waypoint and kind of every switch kept
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.switches", i);
    const Json& entry = (*list)[i];
    if (!reader_.IsObjectWithKeys(entry, path, {"kind", "at", "targets"})) {
      continue;
    }
    LevelData::SwitchData switchData;
    // Cleared by a bad kind or waypoint, without which the duplicate check below has nothing to
    // compare. The targets are read all the same, to report their mistakes too.
    bool usable = true;
    if (auto kind = reader_.StringAt(entry, "kind", path, true)) {
      if (*kind == "floor") {
        switchData.kind = LevelData::SwitchKind::Floor;
      } else if (*kind == "lever") {
        switchData.kind = LevelData::SwitchKind::Lever;
      } else {
        reader_.Error(LevelReader::Child(path, "kind"),
                      LevelReader::Quoted(*kind) + " is not a kind of switch; use \"floor\" or \"lever\"");
        usable = false;
      }
    } else {
      usable = false;
    }
    if (auto at = reader_.WaypointRefAt(entry, "at", path)) {
      switchData.at = *at;
    } else {
      usable = false;
    }
    const Json* targets = reader_.ListAt(entry, "targets", path, true);
    // An empty list is an error but leaves `usable` alone: the switch is still stored and counts
    // when the palette is compared with the number of switches.
    if (targets != nullptr && targets->empty()) {
      reader_.Error(LevelReader::Child(path, "targets"), "must name at least one mover or turntable");
    }
    // Starts afresh for each switch: several switches may name the same target, but one switch may
    // not name it twice.
    std::unordered_set<std::uint64_t> named;
    for (std::size_t t = 0; targets != nullptr && t < targets->size(); ++t) {
      const std::string targetPath = JsonFile::Index(LevelReader::Child(path, "targets"), t);
      const Json& target = (*targets)[t];
      if (!target.is_string()) {
        reader_.Error(targetPath, "must be the id of a mover or turntable");
        continue;
      }
      const auto found = targets_.find(target.get<std::string>());
      if (found == targets_.end()) {
        reader_.Error(targetPath, "refers to unknown mover or turntable " + LevelReader::Quoted(target.get<std::string>()));
        continue;
      }
      const LevelData::TargetRef ref = found->second.first;
      // The top bit tells movers from turntables and the rest is the index: mover 2 gives 2^63 + 2
      // and turntable 2 gives 2, so they do not clash.
      if (!named.insert((static_cast<std::uint64_t>(ref.isMover) << 63) ^ ref.index).second) {
        reader_.Error(targetPath, LevelReader::Quoted(target.get<std::string>()) + " is listed twice");
        continue;
      }
      switchData.targets.push_back(ref);
    }
    if (!usable) {
      continue;
    }
    const bool floor = switchData.kind == LevelData::SwitchKind::Floor;
    // Here the top bit marks a floor switch: on waypoint 5 it gives 2^63 + 5 and a lever gives 5.
    // One waypoint can therefore hold one of each kind, and only a second of the same kind is
    // refused.
    if (!taken.insert((static_cast<std::uint64_t>(floor) << 63) ^ switchData.at).second) {
      reader_.Error(LevelReader::Child(path, "at"), LevelReader::Quoted(data.waypoints[switchData.at].id) +
                                                        " already has a " + (floor ? "floor switch" : "lever"));
      continue;
    }
    data.switches.push_back(std::move(switchData));
  }
}

void LevelMechanicsSection::ReadCollectibles(const Json& root) {
  const Json* list = reader_.ListAt(root, "collectibles", "$", false);
  std::unordered_set<std::size_t> holding;
  LevelData& data = reader_.data();
  for (std::size_t i = 0; list != nullptr && i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.collectibles", i);
    // Each entry is itself the waypoint id, not an object with a key, hence WaypointRef and not
    // WaypointRefAt.
    auto at = reader_.WaypointRef((*list)[i], path);
    if (!at) {
      continue;
    }
    // insert() returns false in its second part when the waypoint was already there, so the first
    // collectible stays and the repeat is reported.
    if (!holding.insert(*at).second) {
      reader_.Error(path, LevelReader::Quoted(data.waypoints[*at].id) + " already has a collectible");
      continue;
    }
    data.collectibles.push_back(*at);
  }
}

}  // namespace game
