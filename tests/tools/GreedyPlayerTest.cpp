// No campaign level after the first five falls to a player who only heads for the goal: neither one who
// steps toward it whenever he can, nor one who walks the shortest way there and ignores the rest.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/solver/SolverWorld.h"

namespace {

using Json = nlohmann::ordered_json;
using tools::SolverWorld;
using tools::TapOutcome;

// The board as the replay report shows it now: waypoints by id with their places and present links.
struct Board {
  std::map<std::string, engine::Vector2> at;
  std::map<std::string, std::vector<std::string>> links;  // Up, Right, Down, Left order
  std::optional<std::string> hero;                        // the selected hero's waypoint

  static Board From(const Json& report) {
    Board board;
    for (const Json& waypoint : report["waypoints"]) {
      const std::string id = waypoint["id"].get<std::string>();
      board.at[id] = {waypoint["at"][0].get<float>(), waypoint["at"][2].get<float>()};
      for (const auto& [direction, other] : waypoint["links"].items()) {
        board.links[id].push_back(other.get<std::string>());
      }
    }
    if (report["selected"].is_number()) {
      const Json& at = report["heroes"][report["selected"].get<int>()]["at"];
      const engine::Vector2 point{at[0].get<float>(), at[2].get<float>()};
      for (const auto& [id, place] : board.at) {
        if (std::abs(place.x - point.x) < 1e-3f && std::abs(place.y - point.y) < 1e-3f) {
          board.hero = id;
        }
      }
    }
    return board;
  }

  // Links walked from each waypoint to the goal, over the links as they are now; unreachable ones are absent.
  std::map<std::string, int> DistancesTo(const std::string& goal) const {
    std::map<std::string, std::vector<std::string>> into;
    for (const auto& [from, targets] : links) {
      for (const std::string& to : targets) {
        into[to].push_back(from);
      }
    }
    std::map<std::string, int> distance{{goal, 0}};
    std::deque<std::string> queue{goal};
    while (!queue.empty()) {
      const std::string next = queue.front();
      queue.pop_front();
      for (const std::string& from : into[next]) {
        if (distance.emplace(from, distance[next] + 1).second) {
          queue.push_back(from);
        }
      }
    }
    return distance;
  }
};

std::string GoalOf(const std::filesystem::path& levelFile) {
  std::ifstream in(levelFile);
  const Json level = Json::parse(in);
  for (const Json& waypoint : level["waypoints"]) {
    if (waypoint.value("goal", false)) {
      return waypoint["id"].get<std::string>();
    }
  }
  return {};
}

enum class Ending { Cleared, Stuck, Dead, OutOfTurns };

const char* Name(Ending ending) {
  switch (ending) {
    case Ending::Cleared:
      return "cleared the level";
    case Ending::Stuck:
      return "was stuck";
    case Ending::Dead:
      return "died";
    case Ending::OutOfTurns:
      return "ran out of turns";
  }
  return "?";
}

// Plays one tap and says how the player fares: on, or an ending. A tap that changes nothing leaves him stuck.
std::optional<Ending> Play(SolverWorld& world, const engine::Vector2& point) {
  const std::string before = world.Fingerprint();
  switch (world.Tap(point)) {
    case TapOutcome::Cleared:
      return Ending::Cleared;
    case TapOutcome::Dead:
      return Ending::Dead;
    case TapOutcome::Stuck:
      return Ending::Stuck;
    case TapOutcome::Ready:
      break;
  }
  if (world.Fingerprint() == before) {
    return Ending::Stuck;
  }
  return std::nullopt;
}

// Every turn taps the waypoint linked to the selected hero's that is nearest the goal by the links of that
// moment, provided it is nearer than the hero's own (the first such in Up, Right, Down, Left order on a tie);
// when none is nearer, he is stuck.
Ending PlayGreedily(SolverWorld& world, const std::string& goal, int turns) {
  for (int turn = 0; turn < turns; ++turn) {
    const Board board = Board::From(world.Report());
    if (!board.hero) {
      return Ending::Stuck;
    }
    const std::map<std::string, int> distance = board.DistancesTo(goal);
    const auto own = distance.find(*board.hero);
    int best = own != distance.end() ? own->second : 1 << 30;
    std::optional<std::string> step;
    for (const std::string& next : board.links.count(*board.hero) ? board.links.at(*board.hero)
                                                                  : std::vector<std::string>{}) {
      const auto d = distance.find(next);
      if (d != distance.end() && d->second < best) {
        best = d->second;
        step = next;
      }
    }
    if (!step) {
      return Ending::Stuck;
    }
    if (const std::optional<Ending> ending = Play(world, board.at.at(*step))) {
      return *ending;
    }
  }
  return Ending::OutOfTurns;
}

// Finds the shortest way along the links of the level's start and taps its waypoints one after the other.
Ending WalkStraightToTheGoal(SolverWorld& world, const std::string& goal) {
  const Board board = Board::From(world.Report());
  if (!board.hero) {
    return Ending::Stuck;
  }
  const std::map<std::string, int> distance = board.DistancesTo(goal);
  if (!distance.contains(*board.hero)) {
    return Ending::Stuck;
  }
  std::vector<std::string> way;
  std::string at = *board.hero;
  while (at != goal) {
    for (const std::string& next : board.links.at(at)) {
      if (distance.contains(next) && distance.at(next) == distance.at(at) - 1) {
        at = next;
        break;
      }
    }
    way.push_back(at);
  }
  for (const std::string& next : way) {
    if (const std::optional<Ending> ending = Play(world, board.at.at(next))) {
      return *ending;
    }
  }
  return Ending::Stuck;
}

struct Endings {
  Ending greedy;
  Ending straight;
};

Endings PlayBoth(const std::filesystem::path& levelFile) {
  SolverWorld world(levelFile, tools::kSearchPace);
  game::ContentErrors errors;
  EXPECT_TRUE(world.Open(errors)) << errors.ToString();
  const std::string goal = GoalOf(levelFile);
  EXPECT_FALSE(goal.empty()) << levelFile;
  EXPECT_EQ(world.Restart(), TapOutcome::Ready) << levelFile;
  // More turns than the board has waypoints twice over: a greedy player never comes back to where he was
  // nearer the goal, so he has long reached it or is going round in circles.
  const int turns = 2 * static_cast<int>(Board::From(world.Report()).at.size());
  const Ending greedy = PlayGreedily(world, goal, turns);
  EXPECT_EQ(world.Restart(), TapOutcome::Ready) << levelFile;
  const Ending straight = WalkStraightToTheGoal(world, goal);
  return {greedy, straight};
}

// The players themselves: on a plain corridor with a bend both walk to the goal.
TEST(GreedyPlayerTest, BothPlayersClearALevelWithNothingInTheWay) {
  engine::Log::SetStderrEnabled(false);
  const Endings endings = PlayBoth(std::string(BM_FIXTURES_DIR) + "/levels/solver/corridor.json");
  engine::Log::SetStderrEnabled(true);
  EXPECT_TRUE(endings.greedy == Ending::Cleared) << "the greedy player " << Name(endings.greedy);
  EXPECT_TRUE(endings.straight == Ending::Cleared) << "the straight walker " << Name(endings.straight);
}

TEST(GreedyPlayerTest, NoLevelAfterTheFirstFiveIsClearedByHeadingForTheGoal) {
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value()) << errors.ToString();
  engine::Log::SetStderrEnabled(false);
  for (int level = 6; level < campaign->sceneCount(); ++level) {
    const std::filesystem::path file = campaign->LevelFile(level);
    SCOPED_TRACE("level " + std::to_string(level) + " (" + file.filename().string() + ")");
    const Endings endings = PlayBoth(file);
    EXPECT_TRUE(endings.greedy != Ending::Cleared) << "stepping toward the goal whenever possible clears it";
    EXPECT_TRUE(endings.straight != Ending::Cleared) << "walking the shortest way to the goal clears it";
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
