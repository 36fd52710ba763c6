// Random level texts.
#include "tests/soak/LevelGenerator.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace soak {
namespace {

using Json = nlohmann::ordered_json;

// The picks below use the literal counts 3, 4 and 5 for these arrays, so adding or removing an
// entry means changing those numbers as well.
const char* const kClasses[] = {"Knight", "Thief", "Wizard"};
const char* const kFacings[] = {"Up", "Right", "Down", "Left"};
const char* const kBehaviors[] = {"DontMove", "TurnRight", "TurnLeft", "StraightLine", "FollowPlayer"};

// Uniform from 0 to count - 1, both included. `count` must be at least 1, as the distribution
// requires its lower bound not to exceed its upper one.
int Pick(std::mt19937& random, int count) {
  return std::uniform_int_distribution<int>(0, count - 1)(random);
}

// Square (2, 0) becomes "w2_0". Characters, switches and movers name their waypoints by this text,
// so it must be built in the same way everywhere.
std::string Id(int x, int z) {
  std::string id = "w";
  id += std::to_string(x);
  id += '_';
  id += std::to_string(z);
  return id;
}

// A guard mechanic fixes the behaviour without drawing a number; any other mechanic gives each
// guard a random one, so those levels mix behaviours.
const char* BehaviorOf(Mechanic mechanic, std::mt19937& random) {
  switch (mechanic) {
    case Mechanic::StandingGuards:
      return "DontMove";
    case Mechanic::TurningRightGuards:
      return "TurnRight";
    case Mechanic::TurningLeftGuards:
      return "TurnLeft";
    case Mechanic::WalkingGuards:
      return "StraightLine";
    case Mechanic::Chasers:
      return "FollowPlayer";
    default:
      return kBehaviors[Pick(random, 5)];
  }
}

}  // namespace

const std::vector<Mechanic>& LevelGenerator::AllMechanics() {
  static const std::vector<Mechanic> all = {
      Mechanic::StandingGuards,   Mechanic::TurningRightGuards,  Mechanic::TurningLeftGuards,
      Mechanic::WalkingGuards,    Mechanic::Chasers,             Mechanic::CrumblingColumns,
      Mechanic::FloorSwitchAndMover, Mechanic::LeverAndTurntable, Mechanic::LeverAndMover,
      Mechanic::Collectibles,
  };
  return all;
}

const char* LevelGenerator::Name(Mechanic mechanic) {
  switch (mechanic) {
    case Mechanic::StandingGuards:
      return "standing guards";
    case Mechanic::TurningRightGuards:
      return "guards turning right";
    case Mechanic::TurningLeftGuards:
      return "guards turning left";
    case Mechanic::WalkingGuards:
      return "walking guards";
    case Mechanic::Chasers:
      return "chasers";
    case Mechanic::CrumblingColumns:
      return "crumbling columns";
    case Mechanic::FloorSwitchAndMover:
      return "floor switch and mover";
    case Mechanic::LeverAndTurntable:
      return "lever and turntable";
    case Mechanic::LeverAndMover:
      return "lever and mover";
    case Mechanic::Collectibles:
      return "collectibles";
  }
  return "?";
}

// Everything random comes from `random` in a fixed order, so the same generator state gives the
// same text again. Adding, dropping or reordering a draw changes the levels that existing seeds
// produce.
std::string LevelGenerator::Generate(Mechanic mechanic, std::mt19937& random) {
  const int width = 3 + Pick(random, 3);
  const int depth = 3 + Pick(random, 3);
  std::vector<std::pair<int, int>> squares;
  std::vector<std::pair<int, int>> holes;
  // With x outside and z inside, (0, 0) is the first entry of `squares` and (width - 1, depth - 1)
  // the last. The list of free squares below depends on this when it cuts off both ends.
  for (int x = 0; x < width; ++x) {
    for (int z = 0; z < depth; ++z) {
      // The corners where the heroes start and the goal lies are always there.
      const bool kept = (x == 0 && z == 0) || (x == width - 1 && z == depth - 1) || Pick(random, 6) != 0;
      (kept ? squares : holes).emplace_back(x, z);
    }
  }
  Json level;
  std::string title = "Soak: ";
  title += Name(mechanic);
  level["title"] = title;
  Json waypoints = Json::array();
  for (const auto& [x, z] : squares) {
    Json entry{{"id", Id(x, z)}, {"at", Json::array({x, 0, z})}};
    // The goal column gets no hit points of its own. In a crumbling level about one in three of
    // the other columns gets 1 or 2.
    if (x == width - 1 && z == depth - 1) {
      entry["goal"] = true;
    } else if (mechanic == Mechanic::CrumblingColumns && Pick(random, 3) == 0) {
      entry["hitPoints"] = 1 + Pick(random, 2);
    }
    waypoints.push_back(std::move(entry));
  }
  level["waypoints"] = std::move(waypoints);
  level["links"] = "adjacent";

  // Characters on distinct squares; the first hero at the corner away from the goal.
  std::vector<std::pair<int, int>> free(squares.begin() + 1, squares.end() - 1);
  // Start corner and goal are cut off already, so no other character is placed on them. Both are
  // always kept, so `squares` has at least two entries and the range is valid, though it may be
  // empty.
  std::shuffle(free.begin(), free.end(), random);
  Json heroes = Json::array();
  heroes.push_back({{"class", kClasses[Pick(random, 3)]}, {"at", Id(0, 0)}, {"facing", kFacings[Pick(random, 4)]},
                    {"startHero", true}});
  // Shared by the second hero and the guards: each one placed moves it on, which keeps them on
  // distinct squares.
  std::size_t next = 0;
  if (Pick(random, 2) == 0 && next < free.size()) {
    heroes.push_back({{"class", kClasses[Pick(random, 3)]},
                      {"at", Id(free[next].first, free[next].second)},
                      {"facing", kFacings[Pick(random, 4)]}});
    ++next;
  }
  level["heroes"] = std::move(heroes);
  Json enemies = Json::array();
  const int guards = 1 + Pick(random, 3);
  // Places one to three guards but stops early when the free squares run out, so a board full of
  // holes can have fewer, even none.
  for (int i = 0; i < guards && next < free.size(); ++i, ++next) {
    enemies.push_back({{"class", kClasses[Pick(random, 3)]},
                       {"at", Id(free[next].first, free[next].second)},
                       {"facing", kFacings[Pick(random, 4)]},
                       {"behavior", BehaviorOf(mechanic, random)}});
  }
  level["enemies"] = std::move(enemies);

  const auto anySquare = [&] { return squares[static_cast<std::size_t>(Pick(random, static_cast<int>(squares.size())))]; };
  // Where a mover may slide to: a hole, or just beside the board.
  const auto freePlace = [&]() -> std::pair<int, int> {
    // Takes a hole half of the time if there is one. Otherwise the place is in column x = width,
    // one step past the last column, so it never coincides with a square of the board.
    if (!holes.empty() && Pick(random, 2) == 0) {
      return holes[static_cast<std::size_t>(Pick(random, static_cast<int>(holes.size())))];
    }
    return {width, Pick(random, depth)};
  };
  switch (mechanic) {
    case Mechanic::FloorSwitchAndMover:
    case Mechanic::LeverAndMover: {
      // The plate and the sliding waypoint are drawn independently and may be the same square, or
      // one that a character stands on.
      const auto plate = anySquare();
      const auto slides = anySquare();
      const auto to = freePlace();
      // The switch reaches its mover through the id "slide", which must be the same in both
      // entries; the turntable's "spin" works alike.
      level["switches"] = Json::array(
          {{{"kind", mechanic == Mechanic::FloorSwitchAndMover ? "floor" : "lever"},
            {"at", Id(plate.first, plate.second)},
            {"targets", Json::array({"slide"})}}});
      level["movers"] =
          Json::array({{{"id", "slide"}, {"waypoint", Id(slides.first, slides.second)}, {"to", Json::array({to.first, 0, to.second})}}});
      break;
    }
    case Mechanic::LeverAndTurntable: {
      const auto lever = anySquare();
      const auto turntable = anySquare();
      level["switches"] = Json::array({{{"kind", Pick(random, 2) == 0 ? "lever" : "floor"},
                                        {"at", Id(lever.first, lever.second)},
                                        {"targets", Json::array({"spin"})}}});
      level["turntables"] = Json::array({{{"id", "spin"}, {"at", Id(turntable.first, turntable.second)}}});
      break;
    }
    case Mechanic::Collectibles: {
      Json collectibles = Json::array();
      // The two draws are independent, so both may name the same square.
      for (int i = 0; i < 2; ++i) {
        const auto at = anySquare();
        collectibles.push_back(Id(at.first, at.second));
      }
      level["collectibles"] = std::move(collectibles);
      break;
    }
    // Guard behaviours and crumbling columns were written above with the characters and waypoints
    // and need no section of their own.
    default:
      break;
  }
  return level.dump(2);
}

}  // namespace soak
