// The replay and check commands as a level designer runs them: the JSON report of a fixture level, the
// frame-step option, and the exit codes and messages for broken levels.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/ReplayRunner.h"

namespace {

namespace fs = std::filesystem;
const std::string kFixtures = BM_FIXTURES_DIR;

struct Result {
  int exitCode = -1;
  std::string out;
};

// Runs the game's executable with the arguments (paths from the build, no outside input) and collects
// stdout, and stderr too when asked.
Result RunGame(const std::string& arguments, bool withStderr = false, const std::string& environment = "") {
  const std::string command =
      environment + " '" + BM_EXECUTABLE + "' " + arguments + (withStderr ? " 2>&1" : " 2>/dev/null");
  Result result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.out.append(buffer.data(), read);
  }
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string Quote(const std::string& path) {
  return "'" + path + "'";
}

TEST(ReplayCommandTest, ReportsTheBoardOfALevelAfterItsStart) {
  const Result result = RunGame("replay " + Quote(kFixtures + "/levels/board.json") + " --json");
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["result"], "playing");
  EXPECT_EQ(report["taps"], 0);
  EXPECT_GE(report["frames"].get<int>(), 1);
  EXPECT_EQ(report["selected"], 1);  // the hero marked as the starting one
  ASSERT_EQ(report["heroes"].size(), 2u);
  EXPECT_EQ(report["heroes"][0], nlohmann::json::parse(R"({"class": "Wizard", "at": [0, 0, 1], "facing": "Right",
                                                          "dead": false})"));
  EXPECT_EQ(report["heroes"][1]["facing"], "Down");
  ASSERT_EQ(report["enemies"].size(), 3u);
  EXPECT_EQ(report["enemies"][0], nlohmann::json::parse(R"({"class": "Knight", "at": [1, 0, 1], "facing": "Left",
                                                           "behavior": "DontMove", "dead": false})"));
  EXPECT_EQ(report["enemies"][1]["behavior"], "StraightLine");
  ASSERT_EQ(report["waypoints"].size(), 7u);
  EXPECT_EQ(report["waypoints"][4], nlohmann::json::parse(R"({"id": "e", "at": [1, 0, 1], "hitPoints": 2})"));
  EXPECT_TRUE(report["switches"].is_array());
  EXPECT_TRUE(report["log"].is_array());
  // Keys in the documented order.
  std::string keys;
  const auto ordered = nlohmann::ordered_json::parse(result.out);
  for (const auto& [key, value] : ordered.items()) {
    keys += key + " ";
  }
  EXPECT_EQ(keys,
            "result taps frames selected heroes enemies waypoints switches log scene gameSpeedMultiplier doLevelIntro "
            "loadLevel prefs ui solution hint hintText ");
}

TEST(ReplayCommandTest, ACampaignIndexNamesALevelOfTheCampaign) {
  const Result result = RunGame("replay 1 --json");
  ASSERT_EQ(result.exitCode, 0);
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["heroes"].size(), 1u);
  EXPECT_EQ(report["enemies"][0]["class"], "Wizard");
  EXPECT_EQ(RunGame("replay 99 --json").exitCode, 1);
}

TEST(ReplayCommandTest, ABrokenLevelFailsWithItsProblemsAndNoReport) {
  const Result result = RunGame("replay " + Quote(kFixtures + "/levels/broken.json") + " --json");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.out.empty());
  EXPECT_EQ(RunGame("replay " + Quote(kFixtures + "/levels/missing.json") + " --json").exitCode, 1);
  EXPECT_EQ(RunGame("replay 1 --dt 0").exitCode, 2);
}

TEST(ReplayCommandTest, ARunUsesTheGivenDataDirectoryOrAFreshOneItRemovesAfterwards) {
  const fs::path root = fs::temp_directory_path() / ("bm-replay-data-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "tmp");
  EXPECT_EQ(RunGame("replay 1 --json --data-dir " + Quote((root / "data").string())).exitCode, 0);
  EXPECT_TRUE(fs::is_directory(root / "data"));
  // Without one, the run's own directory lives under TMPDIR and is gone when the run ends.
  EXPECT_EQ(RunGame("replay 1 --json", false, "TMPDIR=" + Quote((root / "tmp").string())).exitCode, 0);
  EXPECT_TRUE(fs::is_empty(root / "tmp"));
  fs::remove_all(root);
}

TEST(ReplayCommandTest, TapsPlayALevelToTheGoalOrToADeath) {
  const struct {
    const char* taps;
    const char* result;
    int taps_sent;
    int hero;  // the hero that ends the run, then the selected one
    double heroZ;
  } cases[] = {
      // The Knight walks round the tower's range, the far tap taking him two tiles up the detour.
      {"0,1 -1,1 -1,3 0,3 0,4", "cleared", 5, 0, 4.0},
      // A straight walk up the middle passes two units in front of the Wizard's tower.
      {"0,4", "dead", 1, 0, 2.0},
      // Taps after the death are not sent.
      {"0,4 0,3", "dead", 1, 0, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taps);
    const Result result = RunGame(std::string("replay 1 --json --taps \"") + c.taps + "\"");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const auto report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["result"], c.result);
    EXPECT_EQ(report["taps"], c.taps_sent);
    EXPECT_EQ(report["selected"], c.hero);
    EXPECT_EQ(report["heroes"][c.hero]["at"][2].get<double>(), c.heroZ);
    EXPECT_EQ(report["heroes"][c.hero]["dead"], std::string(c.result) == "dead");
  }
  EXPECT_EQ(RunGame("replay 1 --taps \"0,1 0\"").exitCode, 2);
}

TEST(ReplayCommandTest, CheckPlaysEachRecordedSolutionAndNamesEveryProblemOfABrokenFile) {
  const Result campaign = RunGame("check");
  EXPECT_EQ(campaign.exitCode, 0);
  EXPECT_NE(campaign.out.find("ok: "), std::string::npos);
  const std::string broken = kFixtures + "/levels/broken.json";
  const std::string board = kFixtures + "/levels/board.json";
  const std::string cleared = kFixtures + "/levels/two-steps.json";
  const std::string lost = kFixtures + "/levels/level-end/death-then-goal.json";
  const Result result =
      RunGame("check " + Quote(board) + " " + Quote(broken) + " " + Quote(cleared) + " " + Quote(lost), true);
  const std::string& text = result.out;
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(text.find("ok: " + cleared), std::string::npos) << text;
  // The fixture board's recorded solution steps off the floor switch, which slides the Knight back beside
  // the Wizard hero, who is struck; but the Thief reaches the goal first, so the next level loads first.
  EXPECT_NE(text.find("ok: " + board), std::string::npos) << text;
  // Here the plate on the way slides the second hero into the wizard's line before the goal is reached.
  EXPECT_NE(text.find(lost + ": $.solution: the recorded solution does not reach the goal: after 1 of 1 steps "
                             "the level is lost (a hero died)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(broken + ": $.waypoints[1].at: is off the whole-unit grid"), std::string::npos) << text;
  EXPECT_NE(text.find(broken + ": $.enemies[0].at: refers to unknown waypoint \"nowhere\""), std::string::npos) << text;
}

// A directory is a set of level files, never a level file that fails to parse; a campaign with no levels
// is a mistake, not a success with nothing to say.
TEST(ReplayCommandTest, CheckTakesADirectoryOfLevelsAndRefusesAnEmptyCampaign) {
  const fs::path levels = kFixtures + "/levels";
  const Result folder = RunGame("check " + Quote(levels.string()), true);
  EXPECT_EQ(folder.exitCode, 1);
  for (const fs::directory_entry& entry : fs::directory_iterator(levels)) {
    if (!entry.is_regular_file()) {
      continue;  // a subdirectory is not looked into
    }
    const std::string file = entry.path().string();
    SCOPED_TRACE(file);
    EXPECT_TRUE(folder.out.find("ok: " + file) != std::string::npos ||
                folder.out.find(file + ": ") != std::string::npos)
        << folder.out;
  }
  EXPECT_NE(folder.out.find("ok: " + (levels / "two-steps.json").string()), std::string::npos) << folder.out;
  EXPECT_NE(folder.out.find((levels / "broken.json").string() + ": $.enemies[0].at"), std::string::npos)
      << folder.out;
  EXPECT_EQ(folder.out.find("not valid JSON"), std::string::npos) << folder.out;

  const fs::path dir = fs::temp_directory_path() / ("bm-check-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "empty");
  std::ofstream(dir / "campaign.json") << R"({"levels": []})";
  const Result empty = RunGame("check " + Quote((dir / "empty").string()), true);
  EXPECT_EQ(empty.exitCode, 1);
  EXPECT_NE(empty.out.find((dir / "empty").string() + ": is a directory with no level files (.json) in it"),
            std::string::npos)
      << empty.out;
  const Result replay = RunGame("replay " + Quote(levels.string()), true);
  EXPECT_NE(replay.exitCode, 0);
  EXPECT_NE(replay.out.find(levels.string() + ": is a directory, not a level file"), std::string::npos) << replay.out;
  const Result campaign = RunGame("check", true, "BRACKEN_MARCHES_CONTENT_DIR=" + Quote(dir.string()));
  EXPECT_EQ(campaign.exitCode, 1);
  EXPECT_NE(campaign.out.find((dir / "campaign.json").string() +
                              ": $.levels: lists no levels: a campaign needs at least one"),
            std::string::npos)
      << campaign.out;
  fs::remove_all(dir);
}

TEST(ReplayCommandTest, AScreenRunReportsEachWaypointsPixelAndPlaysPixelTaps) {
  const Result plain = RunGame("replay 1 --json");
  ASSERT_EQ(plain.exitCode, 0);
  EXPECT_FALSE(nlohmann::json::parse(plain.out)["waypoints"][0].contains("screen"));
  const Result screen = RunGame("replay 1 --json --screen 1280x720 --orientation portrait");
  ASSERT_EQ(screen.exitCode, 0) << screen.out;
  const auto report = nlohmann::json::parse(screen.out);
  EXPECT_EQ(report["orientation"], "portrait");
  const auto& path1 = report["waypoints"][1];  // (0, 0, 1), one step ahead of the Knight
  ASSERT_TRUE(path1["screen"].is_array());
  const std::string tap =
      std::to_string(path1["screen"][0].get<double>()) + "," + std::to_string(path1["screen"][1].get<double>());
  const Result stepped =
      RunGame("replay 1 --json --screen 720x1280 --orientation portrait --screen-taps \"" + tap + "\"");
  ASSERT_EQ(stepped.exitCode, 0) << stepped.out;
  EXPECT_EQ(nlohmann::json::parse(stepped.out)["heroes"][0]["at"], nlohmann::json({0.0, 0.0, 1.0}));
  // Pixels need a screen; sizes and pixel lists must be well formed.
  for (const char* bad : {"--screen-taps \"10,10\"", "--screen 1280 --screen-taps \"10,10\"",
                          "--screen 1280x720 --screen-taps \"10\"", "--orientation sideways"}) {
    SCOPED_TRACE(bad);
    EXPECT_NE(RunGame(std::string("replay 1 --json ") + bad).exitCode, 0);
  }
}

TEST(ReplayRunnerTest, FrameStepsAreFractionsOrDecimalsOfPositiveSeconds) {
  const struct {
    const char* text;
    double expected;  // 0 for a refusal
  } cases[] = {{"1/60", 1.0 / 60.0}, {"0.02", 0.02}, {"1/30", 1.0 / 30.0}, {"0", 0}, {"-0.1", 0}, {"1/0", 0},
               {"abc", 0},           {"", 0},        {"0.1s", 0},          {"1/", 0}};
  for (const auto& c : cases) {
    const auto step = tools::ReplayRunner::ParseStep(c.text);
    if (c.expected == 0) {
      EXPECT_FALSE(step.has_value()) << c.text;
    } else {
      ASSERT_TRUE(step.has_value()) << c.text;
      EXPECT_DOUBLE_EQ(*step, c.expected);
    }
  }
}

}  // namespace
