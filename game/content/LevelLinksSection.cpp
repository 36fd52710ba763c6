// Level links.
#include "game/content/LevelLinksSection.h"

#include <array>
#include <unordered_set>

#include "game/board/DirectionUtils.h"

namespace game {

// Turns the link part of a level file into LinkData entries, each holding two waypoint indexes and
// the direction from the first to the second. A missing "links" means the same as "adjacent":
// links are then derived from the positions, less the pairs to leave out; otherwise they come from
// the list in the file. Both ways rest on the reader's waypoint lookups, so the waypoints must be
// complete beforehand. Either way a pair is stored once, since PairKey gives the same key for both
// orders.
void LevelLinksSection::Read(LevelReader& reader, const LevelReader::Json& root) {
  const auto links = root.find("links");
  const auto unlinked = root.find("unlinked");
  const LevelReader::Json* unlinkedList = unlinked == root.end() ? nullptr : &*unlinked;
  if (links == root.end() || (links->is_string() && links->get<std::string>() == "adjacent")) {
    ReadAdjacent(reader, unlinkedList);
    return;
  }
  // A string other than "adjacent" also ends up here and is reported.
  if (!links->is_array()) {
    reader.Error("$.links", "must be \"adjacent\" or a list of waypoint pairs [[\"a\", \"b\"], ...]");
    return;
  }
  // The explicit list is still read after this error, so its own mistakes show in the same run.
  if (unlinkedList != nullptr) {
    reader.Error("$.unlinked", "only goes with \"links\": \"adjacent\"; with a list of links, leave the pair out of it");
  }
  ReadExplicit(reader, *links);
}

void LevelLinksSection::ReadAdjacent(LevelReader& reader, const LevelReader::Json* unlinked) {
  std::unordered_set<std::uint64_t> removed;
  if (unlinked != nullptr) {
    if (!unlinked->is_array()) {
      reader.Error("$.unlinked", "must be a list of waypoint pairs [[\"a\", \"b\"], ...]");
    } else {
      for (std::size_t i = 0; i < unlinked->size(); ++i) {
        const std::string path = JsonFile::Index("$.unlinked", i);
        auto pair = reader.WaypointPair((*unlinked)[i], path);
        // A waypoint without a position would fail the adjacency test below and earn a misleading
        // second message.
        if (!pair || !reader.Placed(pair->first) || !reader.Placed(pair->second)) {
          continue;
        }
        if (!reader.AdjacentDirection(pair->first, pair->second)) {
          reader.Error(path, reader.Describe(pair->first) + " and " + reader.Describe(pair->second) +
                                 " are not one unit apart at the same height, so there is no link to remove");
          continue;
        }
        // Repeating a pair, in either order, gives the same key and changes nothing.
        removed.insert(LevelReader::PairKey(pair->first, pair->second));
      }
    }
  }
  // Each waypoint links to its neighbours further down the list, nearest in file order first, so the links
  // come in the order of the pairs (a, b) with a before b.
  LevelData& data = reader.data();
  const std::size_t count = data.waypoints.size();
  data.links.reserve(data.links.size() + 2 * count);  // a full grid has about two links per waypoint
  for (std::size_t a = 0; a < count; ++a) {
    if (!reader.Placed(a)) {
      continue;
    }
    // One slot per direction, so four are enough. The first `found` slots stay sorted by waypoint
    // index.
    std::array<std::pair<std::size_t, Direction>, 4> later{};
    std::size_t found = 0;
    for (Direction dir : {Direction::Up, Direction::Right, Direction::Down, Direction::Left}) {
      const auto b = reader.WaypointAt(data.waypoints[a].at + DirectionUtils::GetDirectionVector(dir));
      // Accepting only a larger index means each pair is met once, from its earlier waypoint.
      if (b && *b > a && !removed.contains(LevelReader::PairKey(a, *b))) {
        // Insertion into the sorted slots: with 5 and 9 held and 7 arriving, 9 moves to slot 2 and
        // 7 takes slot 1.
        std::size_t slot = found++;
        for (; slot > 0 && later[slot - 1].first > *b; --slot) {
          later[slot] = later[slot - 1];
        }
        later[slot] = {*b, dir};
      }
    }
    for (std::size_t i = 0; i < found; ++i) {
      data.links.push_back(LevelData::LinkData{a, later[i].first, later[i].second});
    }
  }
}

void LevelLinksSection::ReadExplicit(LevelReader& reader, const LevelReader::Json& links) {
  std::unordered_set<std::uint64_t> listed;
  LevelData& data = reader.data();
  for (std::size_t i = 0; i < links.size(); ++i) {
    const std::string path = JsonFile::Index("$.links", i);
    auto pair = reader.WaypointPair(links[i], path);
    if (!pair || !reader.Placed(pair->first) || !reader.Placed(pair->second)) {
      continue;
    }
    const auto [a, b] = *pair;
    // A waypoint paired with itself fails here too, as no direction leads back to it. The
    // direction follows the order in which the file names the pair.
    const auto dir = reader.AdjacentDirection(a, b);
    if (!dir) {
      reader.Error(path, "a link must join waypoints one unit apart along x or z at the same height; " +
                             reader.Describe(a) + " and " + reader.Describe(b) + " are not");
      continue;
    }
    // Only pairs that passed the adjacency test are recorded, so a faulty pair written twice is
    // not also called a repeat.
    if (!listed.insert(LevelReader::PairKey(a, b)).second) {
      reader.Error(path, "the link between " + LevelReader::Quoted(data.waypoints[a].id) + " and " +
                             LevelReader::Quoted(data.waypoints[b].id) + " is listed twice");
      continue;
    }
    data.links.push_back(LevelData::LinkData{a, b, *dir});
  }
}

}  // namespace game
