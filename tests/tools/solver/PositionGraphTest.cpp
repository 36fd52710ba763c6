// A level's position graph: counted by hand on a small board, cut by the tap limit and by its cap, and the
// same positions as the solver's own search finds on every campaign level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/tools/CampaignSweep.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/PositionGraph.h"
#include "tools/solver/SolveCommand.h"
#include "tools/solver/Solver.h"

namespace {

using tools::PositionGraph;

std::string Fixture(const std::string& name) {
  return std::string(BM_FIXTURES_DIR) + "/levels/solver/" + name;
}

std::vector<engine::Vector2> Taps(const char* text) {
  return tools::ReplayRunner::ParseTaps(text).value();
}

// The fingerprint of the position `taps` lead to, from a world of its own.
std::string FingerprintAfter(const std::string& level, const char* taps) {
  tools::SolverWorld world(level, tools::kSearchPace);
  game::ContentErrors errors;
  EXPECT_TRUE(world.Open(errors)) << errors.ToString();
  EXPECT_EQ(world.Restart(Taps(taps)), tools::TapOutcome::Ready) << taps;
  return world.Fingerprint();
}

void Build(PositionGraph& graph) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  EXPECT_TRUE(graph.Build(errors)) << errors.ToString();
  engine::Log::SetStderrEnabled(true);
}

// The weak island: the goal is one tap to the right; the weak tile above the start holds one step and gives
// way under the second. Counted by hand, with every position named by the taps that first reach it:
//   start (Up)           1,0 clears   0,1 -> on the weak tile   0,2 -> the island (over the weak tile)
//   on the weak tile     0,0 -> back at the start facing Down   0,2 -> the island   (1,0 is not in line)
//   the island           0,0 and 0,1 step on the weak tile again: dead            (a dead end)
//   start (Down)         1,0 clears   0,1 and 0,2 dead
// Four positions, one of them a dead end; cleared and dead are outcomes of taps, not positions.
TEST(PositionGraphTest, TheWeakIslandHasTheGraphCountedByHand) {
  const std::string level = Fixture("weak-island.json");
  PositionGraph graph(level);
  Build(graph);
  ASSERT_EQ(graph.status(), PositionGraph::Status::Complete) << graph.problem();
  EXPECT_EQ(graph.size(), 4u);
  EXPECT_EQ(graph.deadEnds(), 1);

  struct Case {
    const char* way;  // the taps that first reach the position
    int depth;
    int distance;
    const char* moves;  // each tap and where it leads: "cleared", "dead" or the way to a position
  };
  const Case cases[] = {
      {"", 0, 1, "1,0 cleared; 0,1 -> 0,1; 0,2 -> 0,2"},
      {"0,1", 1, 2, "0,0 -> 0,1 0,0; 0,2 -> 0,2"},
      {"0,2", 1, PositionGraph::kNoDistance, "0,0 dead; 0,1 dead"},
      {"0,1 0,0", 2, 1, "1,0 cleared; 0,1 dead; 0,2 dead"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("after '") + c.way + "'");
    const std::int32_t at = graph.Find(FingerprintAfter(level, c.way));
    ASSERT_GE(at, 0);
    EXPECT_EQ(graph.depth(at), c.depth);
    EXPECT_EQ(graph.distance(at), c.distance);
    std::string moves;
    for (const PositionGraph::Move& move : graph.moves(at)) {
      moves += moves.empty() ? "" : "; ";
      moves += tools::SolveCommand::FormatTaps({move.tap});
      if (move.to == PositionGraph::kCleared) {
        moves += " cleared";
      } else if (move.to == PositionGraph::kDead) {
        moves += " dead";
      } else if (move.to >= 0) {
        const Case* target = nullptr;
        for (const Case& other : cases) {
          if (graph.Find(FingerprintAfter(level, other.way)) == move.to) {
            target = &other;
          }
        }
        moves += std::string(" -> ") + (target != nullptr ? target->way : "?");
      } else {
        moves += " stuck";
      }
    }
    EXPECT_EQ(moves, c.moves);
    // In a complete graph every distance is the fewest taps, and a position without one has no way at all.
    EXPECT_EQ(graph.Shortest(at), c.distance != PositionGraph::kNoDistance);
    EXPECT_EQ(graph.NoWay(at), c.distance == PositionGraph::kNoDistance);
  }
  engine::Vector2 tap;
  ASSERT_TRUE(graph.NextTap(graph.Find(FingerprintAfter(level, "0,1")), tap));
  EXPECT_EQ(tap, engine::Vector2(0.0f, 0.0f));
  EXPECT_FALSE(graph.NextTap(graph.Find(FingerprintAfter(level, "0,2")), tap));
}

TEST(PositionGraphTest, TheTapLimitBoundsTheGraphAndWhatCountsAsADeadEnd) {
  struct Case {
    int maxTaps;
    std::size_t reachable;
    std::int64_t deadEnds;
    const char* why;
  };
  const Case cases[] = {
      {60, 4, 1, "the whole graph"},
      {2, 4, 3, "the start facing Down is found but never tried, and the weak tile's way passes it"},
      {1, 3, 2, "only the start and the two positions one tap away"},
      {0, 1, 1, "the start alone, not tried: nothing clears within no taps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxTaps) + " taps: " + c.why);
    tools::PositionGraphLimits limits;
    limits.maxTaps = c.maxTaps;
    PositionGraph graph(Fixture("weak-island.json"), limits);
    Build(graph);
    EXPECT_EQ(graph.status(), PositionGraph::Status::Complete) << graph.problem();
    EXPECT_EQ(graph.size(), c.reachable);
    EXPECT_EQ(graph.deadEnds(), c.deadEnds);
    // Positions were left at the limit, so nowhere is a missing way proof that there is none.
    if (c.maxTaps < 60) {
      for (std::int32_t at = 0; at < static_cast<std::int32_t>(graph.size()); ++at) {
        EXPECT_FALSE(graph.NoWay(at)) << at;
      }
    }
  }
}

// A graph stopped by its cap keeps what it found: distances it can prove are used, the rest are not
// guessed at, and nothing is said to have no way.
TEST(PositionGraphTest, ACappedGraphAnswersOnlyWhatItCanProve) {
  tools::PositionGraphLimits limits;
  limits.maxPositions = 2;
  const std::string level = Fixture("weak-island.json");
  PositionGraph graph(level, limits);
  Build(graph);
  ASSERT_EQ(graph.status(), PositionGraph::Status::Capped);
  EXPECT_EQ(graph.size(), 3u);  // the start's taps were tried whole before the cap was looked at
  const std::int32_t start = graph.Find(FingerprintAfter(level, ""));
  ASSERT_EQ(start, 0);
  EXPECT_TRUE(graph.Shortest(start));
  engine::Vector2 tap;
  ASSERT_TRUE(graph.NextTap(start, tap));
  EXPECT_EQ(tap, engine::Vector2(1.0f, 0.0f));
  const std::int32_t weak = graph.Find(FingerprintAfter(level, "0,1"));
  ASSERT_GE(weak, 0);
  EXPECT_FALSE(graph.Shortest(weak));
  EXPECT_FALSE(graph.NoWay(weak));
  EXPECT_FALSE(graph.NextTap(weak, tap));

  // The other caps stop it at the same place: its tables' memory, and the taps played to build it.
  tools::PositionGraphLimits fewBytes;
  fewBytes.maxBytes = 1;
  tools::PositionGraphLimits fewTaps;
  fewTaps.maxTapsPlayed = 1;
  for (const tools::PositionGraphLimits& small : {fewBytes, fewTaps}) {
    PositionGraph capped(level, small);
    Build(capped);
    EXPECT_EQ(capped.status(), PositionGraph::Status::Capped);
    EXPECT_EQ(capped.size(), 3u);
    EXPECT_EQ(capped.expanded(), 1);
  }
}

// Positions waiting for their turn are put back from snapshots while there is room for them, else by
// replaying their way from the start: the graph is the same either way.
TEST(PositionGraphTest, HeldOrReplayedPositionsMakeTheSameGraph) {
  for (const char* level : {"weak-island.json", "dead-end.json", "column.json"}) {
    SCOPED_TRACE(level);
    PositionGraph held(Fixture(level));
    Build(held);
    tools::PositionGraphLimits noRoom;
    noRoom.maxHeldBytes = 0;
    PositionGraph replayed(Fixture(level), noRoom);
    Build(replayed);
    ASSERT_EQ(held.status(), PositionGraph::Status::Complete) << held.problem();
    ASSERT_EQ(replayed.status(), PositionGraph::Status::Complete) << replayed.problem();
    ASSERT_EQ(held.size(), replayed.size());
    EXPECT_GT(held.size(), 3u);
    for (std::int32_t at = 0; at < static_cast<std::int32_t>(held.size()); ++at) {
      const std::int32_t same = replayed.Find(held.fingerprint(at));
      ASSERT_GE(same, 0);
      EXPECT_EQ(replayed.depth(same), held.depth(at));
      EXPECT_EQ(replayed.distance(same), held.distance(at));
      EXPECT_EQ(replayed.moves(same).size(), held.moves(at).size());
    }
  }
}

// On every campaign level the graph holds every position the solver explores on its way to its answer, the
// start's distance is the solver's shortest answer, and the graph's own way from the start clears the level
// when replayed at the game's pace.
TEST(PositionGraphTest, EveryCampaignGraphHoldsTheSolversPositionsAndAShortestWay) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tests::SweptCampaign(errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  for (std::size_t i = 0; i < levels->size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(i + 1));
    PositionGraph graph((*levels)[i]);
    Build(graph);
    ASSERT_EQ(graph.status(), PositionGraph::Status::Complete) << graph.problem();
    // No position lies at the tap limit: every one had its taps tried, so a dead end has no way at all.
    EXPECT_EQ(graph.expanded(), static_cast<std::int64_t>(graph.size()));

    tools::SolverSettings settings;
    settings.keepPositions = true;
    settings.verify = false;
    tools::Solver solver((*levels)[i], settings);
    tools::SolveReport report;
    ASSERT_TRUE(solver.Solve(report, errors)) << errors.ToString();
    ASSERT_EQ(report.result, tools::SolveResult::Solved);
    EXPECT_EQ(graph.distance(0), static_cast<int>(report.taps.size()));
    EXPECT_TRUE(graph.Shortest(0));
    for (const std::string& position : report.positions) {
      EXPECT_GE(graph.Find(position), 0) << "a position the solver found is missing";
    }

    std::vector<engine::Vector2> way;
    for (std::int32_t at = 0; at >= 0 && way.size() <= graph.size();) {
      engine::Vector2 tap;
      ASSERT_TRUE(graph.NextTap(at, tap)) << "after " << way.size() << " taps";
      way.push_back(tap);
      const auto moves = graph.moves(at);
      at = std::find_if(moves.begin(), moves.end(), [&](const PositionGraph::Move& move) { return move.tap == tap; })->to;
      EXPECT_TRUE(at >= 0 || at == PositionGraph::kCleared);
    }
    EXPECT_EQ(way.size(), report.taps.size());
    tools::ReplaySettings replay;
    replay.level = (*levels)[i].string();
    replay.taps = way;
    tools::ReplayRunner runner(replay);
    ASSERT_TRUE(runner.Run(errors)) << errors.ToString();
    EXPECT_EQ(runner.report()["result"], "cleared") << tools::SolveCommand::FormatTaps(way);
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
