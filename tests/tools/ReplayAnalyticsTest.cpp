// A headless run sends what a player's run would: its analytics events land in analytics.jsonl in the
// run's data directory, and the run leaves the process's analytics as it found them. The desktop's
// unlock of a solution, played with pixel taps on the interface, shows the solution and is counted.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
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

// The centre of the interface element with this name in a report, or none when it is not shown.
std::optional<engine::Vector2> Centre(const nlohmann::ordered_json& report, const std::string& name) {
  for (const auto& element : report["ui"]) {
    if (element["name"] == name) {
      const auto& r = element["rect"];
      return engine::Vector2(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
    }
  }
  return std::nullopt;
}

nlohmann::ordered_json Play(const std::filesystem::path& dataDir, const std::vector<engine::Vector2>& pixels) {
  tools::ReplaySettings settings;
  settings.level = "3";
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.dataDir = dataDir;
  settings.screen = tools::ReplayScreen{1280, 720};
  settings.follow = true;
  for (const engine::Vector2& pixel : pixels) {
    tools::ReplayToken tap;
    tap.pixel = pixel;
    settings.tokens.push_back(tap);
  }
  tools::ReplayToken wait;
  wait.kind = tools::ReplayToken::Kind::Wait;
  wait.seconds = 1.0;
  settings.tokens.push_back(wait);
  tools::ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  return runner.report();
}

TEST(ReplayAnalyticsTest, APlayerUnlocksTheSolutionWithTheButtonAndTheQuestion) {
  engine::Log::SetStderrEnabled(false);
  engine::testing::TempDirectory dir;
  const auto start = Play(dir / "look", {});
  EXPECT_EQ(start["solution"]["shown"], false);
  const auto button = Centre(start, "ShowSolutionButton");
  ASSERT_TRUE(button.has_value());

  const auto asked = Play(dir / "ask", {*button});
  EXPECT_TRUE(Centre(asked, "AdCancelButton").has_value());
  const auto show = Centre(asked, "AdShowButton");
  ASSERT_TRUE(show.has_value());
  EXPECT_EQ(asked["scene"], 3);
  EXPECT_EQ(asked["solution"]["shown"], false);

  const auto unlocked = Play(dir / "unlock", {*button, *show});
  EXPECT_EQ(unlocked["scene"], 3);
  EXPECT_EQ(unlocked["solution"]["shown"], true);
  EXPECT_TRUE(unlocked["solution"]["marker"].is_array());
  EXPECT_FALSE(Centre(unlocked, "ShowSolutionButton").has_value());
  EXPECT_EQ(unlocked["prefs"]["SHOW_SOLUTION"], 0);  // used up by this load
  const auto events = Events(dir / "unlock" / "analytics.jsonl");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "level_start");
  EXPECT_EQ(events[1]["name"], "level_solution");
  EXPECT_EQ(events[1]["parameters"], nlohmann::json({{"level_name", 3}}));
}

}  // namespace
