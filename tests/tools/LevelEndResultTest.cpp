// How a level ends in the report: the scene the level asks for first is the one that loads, whatever else
// happens in the same turn, and a cleared level's hero stays on the goal.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;

const std::string kFixtures = BM_FIXTURES_DIR;

TEST(LevelEndResultTest, TheFirstSceneAskedForDecidesTheResult) {
  struct Case {
    const char* name;
    const char* level;
    const char* taps;
    const char* result;
    int loadIndex;
    double heroX;  // where the first hero stands at the end, on the row z = 0
  };
  const Case cases[] = {
      // The knight clears the level on a plate that slides the thief into the wizard's line: the thief dies
      // a moment later, but the next level's load was asked for first and comes first.
      {"goal first, then a death", "goal-then-death.json", "1,0", "cleared", 2, 1.0},
      // The plate comes first: the thief dies, the knight's walk to the goal stops and the level restarts.
      {"a death first, the goal after", "death-then-goal.json", "2,0", "dead", 1, 1.0},
      // A walk queued past the goal ends at the goal, even when the plate there makes the turn close later.
      {"a walk queued past the goal", "walk-past-goal.json", "2,0", "cleared", 2, 1.0},
      {"a single step onto the goal", "walk-past-goal.json", "1,0", "cleared", 2, 1.0},
  };
  engine::Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::ReplaySettings settings;
    settings.level = kFixtures + "/levels/level-end/" + c.level;
    settings.taps = ReplayRunner::ParseTaps(c.taps).value();
    ReplayRunner runner(settings);
    game::ContentErrors errors;
    ASSERT_TRUE(runner.Run(errors)) << errors.ToString();
    const auto& report = runner.report();
    EXPECT_EQ(report["result"], c.result);
    ASSERT_TRUE(report["loadLevel"].is_object()) << report.dump();
    EXPECT_EQ(report["loadLevel"]["index"], c.loadIndex);
    EXPECT_DOUBLE_EQ(report["heroes"][0]["at"][0].get<double>(), c.heroX) << report["heroes"].dump();
    EXPECT_DOUBLE_EQ(report["heroes"][0]["at"][2].get<double>(), 0.0) << report["heroes"].dump();
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
