// Headless runs of the campaign: every level's recorded solution and its losing lines end in the same board
// whatever the frame step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;

// The board of a report: everything but the frame count and the log, which follow the frame step.
nlohmann::ordered_json Board(const nlohmann::ordered_json& report) {
  nlohmann::ordered_json board = report;
  board.erase("frames");
  board.erase("log");
  return board;
}

nlohmann::ordered_json Replay(const std::string& level, const std::vector<engine::Vector2>& taps, double step,
                              float speed) {
  ReplaySettings settings;
  settings.level = level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.taps = taps;
  settings.step = step;
  settings.speed = speed;
  ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  return runner.report();
}

std::vector<engine::Vector2> Taps(const char* text) {
  return ReplayRunner::ParseTaps(text).value();
}

TEST(ReplayRunnerTest, EveryCampaignRunEndsInTheSameBoardAtEveryFrameStep) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  struct Run {
    std::string level;
    std::vector<engine::Vector2> taps;
    const char* result;
  };
  std::vector<Run> runs;
  // Each level's recorded solution clears it.
  for (const auto& file : *levels) {
    auto data = game::LevelLoader::Load(file, errors);
    ASSERT_TRUE(data.has_value()) << errors.ToString();
    Run run{file.string(), {}, "cleared"};
    for (const engine::Vector3& step : data->solution) {
      run.taps.emplace_back(step.x, step.z);
    }
    runs.push_back(std::move(run));
  }
  // And a losing line of each: a spell, a blow, a spell, and a fall through a column crossed twice.
  runs.push_back({"1", Taps("0,4"), "dead"});
  runs.push_back({"2", Taps("0,1 0,2"), "dead"});
  runs.push_back({"3", Taps("0,1 0,2"), "dead"});
  runs.push_back({"3", Taps("0,1 1,1 1,2 1,1 1,2"), "dead"});
  for (const Run& run : runs) {
    for (float speed : {1.0f, 2.0f}) {
      SCOPED_TRACE(run.level + " at speed " + std::to_string(speed));
      const auto reference = Replay(run.level, run.taps, 1.0 / 60.0, speed);
      EXPECT_EQ(reference["result"], run.result);
      EXPECT_EQ(reference["taps"].get<std::size_t>(), run.taps.size());
      for (double step : {1.0 / 30.0, 1.0 / 120.0}) {
        SCOPED_TRACE("dt " + std::to_string(step));
        EXPECT_EQ(Board(Replay(run.level, run.taps, step, speed)), Board(reference));
      }
    }
  }
  engine::Log::SetStderrEnabled(true);
}

TEST(ReplayRunnerTest, TapListsAreBoardPointsSeparatedBySpaces) {
  EXPECT_EQ(ReplayRunner::ParseTaps("1,0  -2,3.5 "), (std::vector<engine::Vector2>{{1, 0}, {-2, 3.5f}}));
  EXPECT_EQ(ReplayRunner::ParseTaps(""), std::vector<engine::Vector2>{});
  for (const char* bad : {"1", "1,", ",2", "1;2", "a,b", "1,2,3", "1,nan"}) {
    EXPECT_FALSE(ReplayRunner::ParseTaps(bad).has_value()) << bad;
  }
}

}  // namespace
