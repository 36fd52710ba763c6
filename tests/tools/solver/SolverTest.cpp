// The solver finds the fewest taps on small boards, and its answers clear the level when replayed.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/SolveCommand.h"
#include "tools/solver/Solver.h"

namespace {

using tools::ReplayRunner;
using tools::SolveResult;

// Checks the solver against small boards whose shortest answers are known, and against its own
// settings: tap limit, starting taps, cancel flag and thread count. Solve searches a fixture and
// returns the report. ReplayResult then plays the found taps through the replay runner, so an
// answer is confirmed by something other than the search that produced it. Both switch the global
// stderr log off while they work and on again before they return.
std::string Fixture(const std::string& name) {
  return std::string(BM_FIXTURES_DIR) + "/levels/solver/" + name;
}

// Meant for literals in the tests: value() throws when the text does not parse, which fails the
// test at once.
std::vector<engine::Vector2> Taps(const char* text) {
  return ReplayRunner::ParseTaps(text).value();
}

// The settings are taken by value and moved into the solver, so a caller can change its own copy
// and search again.
tools::SolveReport Solve(const std::string& level, tools::SolverSettings settings = {}) {
  engine::Log::SetStderrEnabled(false);
  tools::Solver solver(level, std::move(settings));
  tools::SolveReport report;
  game::ContentErrors errors;
  EXPECT_TRUE(solver.Solve(report, errors)) << errors.ToString();
  engine::Log::SetStderrEnabled(true);
  return report;
}

// Only the level and the taps are set; everything else about the replay stays at its defaults.
std::string ReplayResult(const std::string& level, const std::vector<engine::Vector2>& taps) {
  tools::ReplaySettings settings;
  settings.level = level;
  settings.taps = taps;
  ReplayRunner runner(settings);
  game::ContentErrors errors;
  engine::Log::SetStderrEnabled(false);
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  engine::Log::SetStderrEnabled(true);
  return runner.report()["result"].get<std::string>();
}

TEST(SolverTest, FindsTheKnownShortestAnswerOfEachSmallBoard) {
  // `why` is not checked; it goes into the trace, so a failure says what the board is meant to
  // show.
  struct Case {
    const char* level;
    const char* why;
    const char* answer;
  };
  const Case cases[] = {
      {"corridor.json", "a corridor with one bend: one straight walk per leg", "0,2 2,2"},
      {"hero-switch.json", "only the second hero can reach the goal", "0,2 2,2"},
      {"lever.json", "the bridge slides in only once the lever is pulled", "0,0 3,0"},
      {"column.json", "the lever lies beyond a column that holds one crossing; the way back goes round",
       "2,0 2,0 2,2 -2,2"},
      {"dead-end.json", "the step towards the goal leads into a pocket, the near way round over a crumbling tile",
       "0,-2 2,-2 2,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + ": " + c.why);
    const tools::SolveReport report = Solve(Fixture(c.level));
    EXPECT_EQ(report.result, SolveResult::Solved) << report.problem;
    // The text is compared whole, so another answer of the same length would fail too. An entry
    // needs a board with a single shortest answer, or one on which the solver's choice is stable.
    EXPECT_EQ(tools::SolveCommand::FormatTaps(report.taps), c.answer);
    EXPECT_GT(report.states, 1);
    // The answer holds at the game's own pace, as a player would play it.
    EXPECT_EQ(ReplayResult(Fixture(c.level), report.taps), "cleared");
  }
}

TEST(SolverTest, SaysUnsolvableWhenNoSequenceWithinTheLimitClearsTheLevel) {
  const tools::SolveReport closed = Solve(Fixture("unsolvable.json"));
  EXPECT_EQ(closed.result, SolveResult::Unsolvable);
  EXPECT_TRUE(closed.taps.empty());
  // Every position was tried: the hero can only stand on the two tiles, facing each way he can arrive.
  EXPECT_GE(closed.states, 2);

  // Both sides of the limit are tried on a board that needs two taps: 1 is too few and 2 is just
  // enough, so the limit itself is an allowed length.
  tools::SolverSettings oneTap;
  oneTap.maxTaps = 1;
  EXPECT_EQ(Solve(Fixture("corridor.json"), oneTap).result, SolveResult::Unsolvable);
  oneTap.maxTaps = 2;
  EXPECT_EQ(Solve(Fixture("corridor.json"), oneTap).result, SolveResult::Solved);
}

TEST(SolverTest, StartsFromThePositionTheGivenTapsReach) {
  struct Case {
    const char* level;
    const char* start;
    SolveResult result;
    const char* answer;
  };
  const Case cases[] = {
      {"corridor.json", "0,2", SolveResult::Solved, "2,2"},
      // A first step into the pocket costs the way back.
      {"dead-end.json", "1,0", SolveResult::Solved, "0,0 0,-2 2,-2 2,0"},
      {"corridor.json", "0,2 2,2", SolveResult::ClearedAlready, ""},
      // Over the crumbling tile: the hero falls.
      {"dead-end.json", "0,1 2,1", SolveResult::HeroDead, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " after " + c.start);
    tools::SolverSettings settings;
    // These taps are played before the search begins, so the report's taps continue from the
    // position they reach.
    settings.startTaps = Taps(c.start);
    const tools::SolveReport report = Solve(Fixture(c.level), settings);
    EXPECT_EQ(report.result, c.result) << tools::Solver::ResultName(report.result);
    EXPECT_EQ(tools::SolveCommand::FormatTaps(report.taps), c.answer);
    if (c.result == SolveResult::Solved) {
      // The report leaves out the starting taps, while a replay begins at the level's start, so
      // the two lists are joined in that order. For "1,0" on the dead-end board, one tap plus the
      // four found makes a replay of five.
      std::vector<engine::Vector2> all = settings.startTaps;
      all.insert(all.end(), report.taps.begin(), report.taps.end());
      EXPECT_EQ(ReplayResult(Fixture(c.level), all), "cleared");
    }
  }
}

TEST(SolverTest, ACancelledSearchStopsWithoutAnAnswer) {
  // The flag is set before the search starts, so the result does not depend on timing. The
  // settings hold only its address, so it must outlive the search.
  std::atomic<bool> cancel{true};
  tools::SolverSettings settings;
  settings.cancel = &cancel;
  const tools::SolveReport report = Solve(Fixture("column.json"), settings);
  EXPECT_EQ(report.result, SolveResult::Cancelled);
  EXPECT_TRUE(report.taps.empty());
}

TEST(SolverTest, SeveralWorldsSideBySideFindTheSameAnswerAndPositionsAsOne) {
  for (const char* level : {"column.json", "dead-end.json"}) {
    SCOPED_TRACE(level);
    tools::SolverSettings settings;
    // The positions are kept so that the runs can be compared by what they visited as well as by
    // their answer.
    settings.keepPositions = true;
    settings.threads = 1;
    const tools::SolveReport one = Solve(Fixture(level), settings);
    settings.threads = 3;
    const tools::SolveReport three = Solve(Fixture(level), settings);
    // The thread count is checked first, because a run that fell back to one world would make the
    // comparisons below prove nothing.
    EXPECT_EQ(three.threads, 3);
    EXPECT_EQ(three.result, SolveResult::Solved);
    EXPECT_EQ(three.taps, one.taps);
    EXPECT_EQ(three.states, one.states);
    EXPECT_EQ(three.positions, one.positions);
  }
}

// Starts threads as std::thread does, except that starts number `from` to `to` (counted from 0, across the
// whole search: its worlds, then the replay of its answer) fail as they do when the system has no thread left.
tools::ThreadStarter FailingStarts(int from, int to) {
  auto count = std::make_shared<std::atomic<int>>(0);
  return [count, from, to](std::function<void()> work) {
    const int start = (*count)++;
    if (start >= from && start <= to) {
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    return std::thread(std::move(work));
  };
}

TEST(SolverTest, GoesOnWithTheThreadsThatStartedAndSaysWhyWhenTooFewDid) {
  const struct {
    const char* why;
    int threads;
    int failFrom;
    int failTo;
    SolveResult result;
    int searched;
    const char* problem;
  } cases[] = {
      {"the third world gets no thread", 3, 2, 2, SolveResult::Solved, 2, ""},
      {"no world gets a thread", 2, 0, 1000, SolveResult::Failed, 0, "no search thread could be started"},
      {"the replay of the answer gets no thread", 1, 1, 1, SolveResult::Failed, 1, "could not be replayed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    tools::SolverSettings settings;
    settings.threads = c.threads;
    settings.startThread = FailingStarts(c.failFrom, c.failTo);
    const tools::SolveReport report = Solve(Fixture("column.json"), settings);
    EXPECT_EQ(report.result, c.result) << report.problem;
    EXPECT_EQ(report.threads, c.searched);
    EXPECT_NE(report.problem.find(c.problem), std::string::npos) << report.problem;
    if (c.result == SolveResult::Solved) {
      EXPECT_EQ(tools::SolveCommand::FormatTaps(report.taps), "2,0 2,0 2,2 -2,2");
    }
  }
}

}  // namespace

namespace {

// On a thread that can start no other (the browser's solver worker), the search runs on the calling thread
// itself: the same answer and positions as a search on a thread of its own, the answer verified by its
// replay, and no thread asked for, a cancel and an unsolvable board included.
TEST(SolverTest, OnTheCallingThreadItFindsWhatAThreadFindsAndStartsNone) {
  const struct {
    const char* level;
    bool cancelled;
    SolveResult result;
  } cases[] = {
      {"column.json", false, SolveResult::Solved},
      {"dead-end.json", false, SolveResult::Solved},
      {"unsolvable.json", false, SolveResult::Unsolvable},
      {"column.json", true, SolveResult::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    std::atomic<bool> cancel{c.cancelled};
    tools::SolverSettings settings;
    settings.keepPositions = true;
    settings.cancel = &cancel;
    const tools::SolveReport threaded = Solve(Fixture(c.level), settings);
    settings.onCallingThread = true;
    settings.threads = 3;  // ignored: one world, here
    auto starts = std::make_shared<std::atomic<int>>(0);
    settings.startThread = [starts](std::function<void()> work) {
      ++*starts;
      return std::thread(std::move(work));
    };
    const tools::SolveReport here = Solve(Fixture(c.level), settings);
    EXPECT_EQ(*starts, 0);
    EXPECT_EQ(here.result, c.result) << here.problem;
    EXPECT_EQ(here.result, threaded.result);
    EXPECT_EQ(here.threads, 1);
    EXPECT_EQ(here.taps, threaded.taps);
    EXPECT_EQ(here.states, threaded.states);
    EXPECT_EQ(here.positions, threaded.positions);
    EXPECT_EQ(here.tapsPlayed, threaded.tapsPlayed);
  }
}

}  // namespace
