// Level waypoints.
#include "game/content/LevelWaypointsSection.h"

namespace game {

// Reads each entry as far as it can and reports every problem it meets instead of stopping at the
// first. Each entry passes through the same steps: fields, position clash, goal, then AddWaypoint.
// Only a list that is missing, unusable or empty ends the reading early.
void LevelWaypointsSection::Read(LevelReader& reader, const LevelReader::Json& root) {
  using Json = LevelReader::Json;
  const Json* list = reader.ListAt(root, "waypoints", "$", true);
  if (list == nullptr) {
    reader.MarkWaypointsUnreadable();
    return;
  }
  if (list->empty()) {
    reader.Error("$.waypoints", "must list at least one waypoint");
    reader.MarkWaypointsUnreadable();
    return;
  }
  reader.ReserveWaypoints(list->size());
  bool hasGoal = false;
  bool goalsRead = true;  // a goal flag that could not be read may be the goal
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.waypoints", i);
    const Json& entry = (*list)[i];
    LevelData::WaypointData waypoint;
    bool positionRead = false;
    bool idRead = false;
    // An entry that is not an object might have been the goal, so it also counts as a goal that
    // could not be read.
    goalsRead = goalsRead && entry.is_object();
    if (reader.IsObjectWithKeys(entry, path, {"id", "at", "goal", "hitPoints", "active"})) {
      if (auto id = reader.StringAt(entry, "id", path, true)) {
        if (id->empty()) {
          reader.Error(LevelReader::Child(path, "id"), "must not be empty");
        } else if (auto earlier = reader.WaypointWithId(*id)) {
          reader.Error(LevelReader::Child(path, "id"),
                       LevelReader::Quoted(*id) + " is already the id of " + JsonFile::Index("$.waypoints", *earlier));
        } else {
          waypoint.id = *id;
          idRead = true;
        }
      }
      if (const auto at = entry.find("at"); at == entry.end()) {
        reader.Error(LevelReader::Child(path, "at"), "is required");
      } else if (auto position = reader.Position(*at, LevelReader::Child(path, "at"), true)) {
        // Taps reach the ground plane y = 0 and position lookups compare heights.
        if (position->y != 0.0f) {
          reader.Error(LevelReader::Child(path, "at"),
                       "must stand at height y = 0, not " + LevelReader::Point(*position) +
                           ": taps reach the ground plane only, so a raised waypoint could never be tapped");
        } else {
          waypoint.at = *position;
          positionRead = true;
        }
      }
      const auto goal = reader.BoolAt(entry, "goal", path);
      waypoint.goal = goal.value_or(false);
      // An absent flag is a plain "not the goal"; a flag that is present but gave no value leaves
      // the goal in doubt.
      goalsRead = goalsRead && (goal.has_value() || !entry.contains("goal"));
      waypoint.active = reader.BoolAt(entry, "active", path).value_or(true);
      if (const auto hitPoints = entry.find("hitPoints"); hitPoints != entry.end()) {
        // The type test must come first, since get would fail or convert on other types. 2.0 is
        // refused, as it is not an integer in JSON.
        if (!hitPoints->is_number_integer() ||
            (hitPoints->get<std::int64_t>() != 1 && hitPoints->get<std::int64_t>() != 2)) {
          reader.Error(LevelReader::Child(path, "hitPoints"),
                       "must be 1 or 2 (the arrivals a breakable column takes); leave it out for an unbreakable "
                       "waypoint");
        } else {
          waypoint.hitPoints = hitPoints->get<std::int32_t>();
        }
      }
    }
    if (positionRead) {
      if (const auto earlier = reader.WaypointAt(waypoint.at)) {
        reader.Error(LevelReader::Child(path, "at"), "two waypoints at one position: " +
                                                         JsonFile::Index("$.waypoints", *earlier) +
                                                         " already stands at " + LevelReader::Point(waypoint.at));
      }
    }
    hasGoal = hasGoal || waypoint.goal;
    // Added even when faulty, so a waypoint's index stays equal to its place in the file; the
    // messages above turn an earlier index straight into a path. The move comes last because it
    // empties the waypoint.
    reader.AddWaypoint(std::move(waypoint), idRead, positionRead);
  }
  // Reported only when every entry's flag was readable, so a mistyped goal flag does not also
  // produce a misleading "no goal" message.
  if (!hasGoal && goalsRead) {
    reader.Error("$.waypoints", "no waypoint is the goal: mark one with \"goal\": true");
  }
}

}  // namespace game
