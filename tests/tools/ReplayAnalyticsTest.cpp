// A headless run sends what a player's run would: its analytics events land in analytics.jsonl in the
// run's data directory, and the run leaves the process's analytics as it found them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/support/AnalyticsInit.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tools/ReplayRunner.h"

namespace {

std::vector<nlohmann::json> Events(const std::filesystem::path& file) {
  std::vector<nlohmann::json> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    events.push_back(nlohmann::json::parse(line));
  }
  return events;
}

TEST(ReplayAnalyticsTest, AClearedLevelWritesItsLevelEndToTheRunsDataDirectory) {
  engine::Log::SetStderrEnabled(false);
  engine::testing::TempDirectory dir;
  for (const int run : {1, 2}) {
    SCOPED_TRACE(run);
    tools::ReplaySettings settings;
    settings.level = std::string(BM_FIXTURES_DIR) + "/levels/two-steps.json";
    settings.contentDir = game::Campaign::DefaultContentDir();
    settings.dataDir = dir.path();
    settings.taps = tools::ReplayRunner::ParseTaps("1,0 2,0").value();
    tools::ReplayRunner runner(settings);
    game::ContentErrors errors;
    ASSERT_TRUE(runner.Run(errors)) << errors.ToString();
    ASSERT_EQ(runner.report()["result"], "cleared");

    // One level end per run, appended to the same file; the replayed file is scene 1.
    const auto events = Events(dir / "analytics.jsonl");
    ASSERT_EQ(events.size(), static_cast<std::size_t>(run));
    EXPECT_EQ(events.back()["name"], "level_end");
    EXPECT_EQ(events.back()["parameters"], nlohmann::json({{"level_name", 1}}));
    EXPECT_FALSE(game::AnalyticsInit::analyticsReady);
  }
}

}  // namespace
