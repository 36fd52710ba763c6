// Taps against par through headless runs: the count the level's interface shows (undone taps off, a redo
// back on, a tap that changed nothing never on), the clear's words against par and the best, the best kept
// in the run's data directory, and the level selection's mark on levels cleared at par.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/persistence/Records.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/tools/ReplayTestSupport.h"

namespace {

using replaytest::Json;

// Level 1's own solution is 5 taps, its par.
constexpr const char* kCleanClear = "0,1 -1,1 -1,3 0,3 0,4";
constexpr const char* kDetourClear = "0,1 -1,1 -1,2 -1,3 0,3 0,4";

Json Played(const std::string& taps, const std::string& tokens = "",
            const std::optional<std::filesystem::path>& dataDir = std::nullopt) {
  tools::ReplaySettings settings = replaytest::Settings("1", tokens);
  settings.taps = tools::ReplayRunner::ParseTaps(taps).value();
  settings.dataDir = dataDir;
  return replaytest::Replay(settings);
}

std::string TextOf(const Json& report, const std::string& name) {
  const auto entry = replaytest::Ui(report, name);
  return entry && entry->contains("text") ? (*entry)["text"].get<std::string>() : "";
}

TEST(TapRecordReplayTest, TheCountIsTheTapsThatChangedTheBoard) {
  struct Case {
    const char* taps;
    const char* tokens;
    int sent;     // the report's own "taps": what the run sent
    int counted;  // what the interface shows
  };
  const Case cases[] = {
      {"", "", 0, 0},
      {"0,1 -1,1", "", 2, 2},
      // A tile out of reach: the tap changes nothing.
      {"0,1 5,5 -1,1", "", 3, 2},
      {"0,1 5,5 -1,1 -1,2", "undo", 4, 2},
      {"0,1 5,5 -1,1 -1,2", "undo undo redo", 4, 2},
      {"0,1 5,5 -1,1 -1,2", "undo undo redo redo", 4, 3},
      // A redo with nothing undone does nothing.
      {"0,1", "redo", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.taps) + " / " + c.tokens);
    const Json report = Played(c.taps, c.tokens);
    EXPECT_EQ(report["result"], "playing");
    EXPECT_EQ(report["taps"], c.sent);
    EXPECT_EQ(report["record"], (Json{{"taps", c.counted}, {"par", 5}, {"best", nullptr}}));
    EXPECT_EQ(TextOf(report, "TapCounter"), "Taps: " + std::to_string(c.counted) + " (par 5)");
  }
}

TEST(TapRecordReplayTest, ADeathOrARetryStartsTheCountAgain) {
  // The fatal tap changed the board; once the level has started again nothing has been played.
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after the restart" : "at the death");
    tools::ReplaySettings settings =
        replaytest::Settings(std::string(BM_FIXTURES_DIR) + "/levels/dagger-death.json", "wait:5");
    settings.taps = tools::ReplayRunner::ParseTaps("0,1").value();
    settings.follow = restarted;
    const Json report = replaytest::Replay(settings);
    EXPECT_EQ(report["result"], restarted ? "playing" : "dead");
    EXPECT_EQ(report["record"], (Json{{"taps", restarted ? 0 : 1}, {"par", nullptr}, {"best", nullptr}}));
    EXPECT_EQ(TextOf(report, "TapCounter"), restarted ? "Taps: 0" : "Taps: 1");
  }
  // Retry from the pause menu after two steps.
  const Json paused = Played("", "key:M wait:1");
  tools::ReplaySettings settings = replaytest::Settings("1", "key:M wait:1 " + replaytest::CentreOf(paused, "RetryButton") + " wait:3");
  settings.taps = tools::ReplayRunner::ParseTaps("0,1 -1,1").value();
  settings.follow = true;
  const Json retried = replaytest::Replay(settings);
  EXPECT_EQ(retried["result"], "playing");
  EXPECT_EQ(retried["record"]["taps"], 0);
  EXPECT_EQ(retried["heroes"][0]["at"], Played("")["heroes"][0]["at"]);
}

TEST(TapRecordReplayTest, ClearsKeepTheBestInTheDataDirectoryAndSayHowTheyCompare) {
  engine::testing::TempDirectory dir;
  struct Case {
    const char* name;
    const char* taps;
    int counted;
    int best;
    const char* line;
  };
  const Case cases[] = {
      {"first clear, one over par", kDetourClear, 6, 6, "Taps: 6 (par 5)"},
      {"a clear at par", kCleanClear, 5, 5, "Taps: 5, <color=#FFCE00>at par!</color> <color=#FFCE00>New best!</color>"},
      {"a worse clear again", kDetourClear, 6, 5, "Taps: 6 (par 5) Best: 5"},
      {"at par again", kCleanClear, 5, 5, "Taps: 5, <color=#FFCE00>at par!</color>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json report = Played(c.taps, "", dir.path());
    EXPECT_EQ(report["result"], "cleared");
    EXPECT_EQ(report["record"], (Json{{"taps", c.counted}, {"par", 5}, {"best", c.best}}));
    EXPECT_EQ(TextOf(report, "Taps"), c.line);
    const auto kept = game::Records::Parse(
        engine::testing::ReadFileText(dir / std::string(game::Records::kFileName)));
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (game::Records::Bests{{"01-first-steps", c.best}}));
  }
  // Another data directory has records of its own.
  engine::testing::TempDirectory other;
  EXPECT_EQ(Played(kDetourClear, "", other.path())["record"]["best"], 6);
}

TEST(TapRecordReplayTest, TheLevelSelectionMarksTheLevelsClearedAtPar) {
  const auto par = [](int level) {
    const std::string taps = replaytest::SolutionTaps(level);
    return static_cast<int>(std::count(taps.begin(), taps.end(), ' '));
  };
  engine::testing::TempDirectory dir;
  // At par, under par (a shorter way than the recorded one), over par; level 4 has no record.
  engine::testing::WriteFileText(dir / std::string(game::Records::kFileName),
                                 game::Records::ToJson({{"01-first-steps", par(1)},
                                                        {"02-the-guard", par(2) - 1},
                                                        {"03-crumbling-path", par(3) + 1}}));
  const Json menu = replaytest::Replay(replaytest::Settings("0", ""));
  tools::ReplaySettings settings = replaytest::Settings("0", replaytest::CentreOf(menu, "LevelSelectButton") + " wait:1");
  settings.dataDir = dir.path();
  const Json report = replaytest::Replay(settings);
  const auto inside = [&](const Json& mark, int level) {
    const Json entry = replaytest::Ui(report, "Level " + std::to_string(level)).value()["rect"];
    const Json& r = mark["rect"];
    return r[0] >= entry[0] && r[1] >= entry[1] && r[0].get<double>() + r[2].get<double>() <=
                                                       entry[0].get<double>() + entry[2].get<double>() &&
           r[1].get<double>() + r[3].get<double>() <= entry[1].get<double>() + entry[3].get<double>();
  };
  std::vector<int> marked;
  for (const Json& entry : report["ui"]) {
    if (entry["name"] != "ParMark") {
      continue;
    }
    for (int level = 1; level <= 4; ++level) {
      if (inside(entry, level)) {
        marked.push_back(level);
      }
    }
  }
  EXPECT_EQ(marked, (std::vector<int>{1, 2}));
}

}  // namespace
