// Headless runs of the campaign: every level's recorded solution and its losing lines end in the same board
// whatever the frame step.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tools/solver/SolverWorld.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;

// The board of a report: everything but the frame count, the log and the interface (whose panels show
// and hide on their own clocks), which follow the frame step, and the height of a fallen enemy, which the
// physics step of its fall decides.
nlohmann::ordered_json Board(const nlohmann::ordered_json& report) {
  nlohmann::ordered_json board = report;
  board.erase("frames");
  board.erase("log");
  board.erase("ui");
  for (auto& enemy : board["enemies"]) {
    if (enemy["dead"].get<bool>() && enemy["at"][1].get<double>() < 0.0) {
      enemy["at"][1] = "fallen";
    }
  }
  return board;
}

// The board of another game speed: without the speed itself, and without the height of dead bodies (a fall's
// drag follows the game speed, its wait does not, so how far a body has dropped when the level asks to be
// played again depends on the speed).
nlohmann::ordered_json WithoutFalls(nlohmann::ordered_json board) {
  board.erase("gameSpeedMultiplier");
  for (const char* side : {"heroes", "enemies"}) {
    for (auto& character : board[side]) {
      if (character["dead"].get<bool>()) {
        character["at"][1] = nullptr;
      }
    }
  }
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
  // The guard's blow when the lever was left alone.
  runs.push_back({"5", Taps("1,0 1,1 0,1"), "dead"});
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
    // The solver's pace, against the game's own.
    SCOPED_TRACE(run.level + " at the solver's pace");
    const auto reference = Replay(run.level, run.taps, 1.0 / 60.0, 1.0f);
    EXPECT_EQ(WithoutFalls(Board(Replay(run.level, run.taps, tools::kSearchPace.step, tools::kSearchPace.speed))),
              WithoutFalls(Board(reference)));
  }
  engine::Log::SetStderrEnabled(true);
}

// `check` reads a level once and hands it to the run: the run of read data is the run of the file, and the
// errors logged while the level starts are the run's start errors.
TEST(ReplayRunnerTest, ARunOfLevelDataAlreadyReadIsTheRunOfItsFile) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  for (const auto& file : *levels) {
    SCOPED_TRACE(file.string());
    auto data = game::LevelLoader::Load(file, errors);
    ASSERT_TRUE(data.has_value()) << errors.ToString();
    ReplaySettings settings;
    settings.level = file.string();
    settings.contentDir = game::Campaign::DefaultContentDir();
    for (const engine::Vector3& step : data->solution) {
      settings.taps.emplace_back(step.x, step.z);
    }
    ReplayRunner fromFile(settings);
    ReplayRunner fromData(settings);
    ASSERT_TRUE(fromFile.Run(errors)) << errors.ToString();
    ASSERT_TRUE(fromData.Run(*data, errors)) << errors.ToString();
    EXPECT_EQ(fromData.report(), fromFile.report());
    EXPECT_TRUE(fromData.startErrors().empty());
  }
  // Two heroes and neither marked as the one to start with (the loader refuses that; here the data is
  // handed over as it is): the controller says so while the level starts.
  auto data = game::LevelLoader::Load(BM_FIXTURES_DIR "/levels/board.json", errors);
  ASSERT_TRUE(data.has_value()) << errors.ToString();
  for (game::LevelData::CharacterData& hero : data->heroes) {
    hero.startHero = false;
  }
  ReplaySettings settings;
  settings.level = data->file;
  ReplayRunner runner(settings);
  ASSERT_TRUE(runner.Run(*data, errors)) << errors.ToString();
  EXPECT_EQ(runner.startErrors(), std::vector<std::string>{"No player defined as the starting hero"});
  engine::Log::SetStderrEnabled(true);
}

TEST(ReplayRunnerTest, TapListsAreBoardPointsSeparatedBySpaces) {
  EXPECT_EQ(ReplayRunner::ParseTaps("1,0  -2,3.5 "), (std::vector<engine::Vector2>{{1, 0}, {-2, 3.5f}}));
  EXPECT_EQ(ReplayRunner::ParseTaps(""), std::vector<engine::Vector2>{});
  for (const char* bad : {"1", "1,", ",2", "1;2", "a,b", "1,2,3", "1,nan", "1e39,0", "0,-1000001"}) {
    EXPECT_FALSE(ReplayRunner::ParseTaps(bad).has_value()) << bad;
  }
}

// A run on a screen, tapping pixels through the input manager and the camera.
nlohmann::ordered_json ScreenReplay(const std::string& level, const std::vector<engine::Vector2>& pixels,
                                    bool portrait) {
  ReplaySettings settings;
  settings.level = level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.screen = tools::ReplayScreen{1280, 720};
  settings.portrait = portrait;
  settings.screenTaps = pixels;
  ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  return runner.report();
}

// The pixel the report shows a board point at, if a waypoint stands there.
std::optional<engine::Vector2> PixelOf(const nlohmann::ordered_json& report, float x, float z) {
  for (const auto& waypoint : report["waypoints"]) {
    if (waypoint["at"][0].get<float>() == x && waypoint["at"][2].get<float>() == z && waypoint["screen"].is_array()) {
      return engine::Vector2(waypoint["screen"][0].get<float>(), waypoint["screen"][1].get<float>());
    }
  }
  return std::nullopt;
}

// The board without what only a screen run reports.
nlohmann::ordered_json BoardOnly(const nlohmann::ordered_json& report) {
  nlohmann::ordered_json board = Board(report);
  board.erase("screenSize");
  board.erase("orientation");
  for (auto& waypoint : board["waypoints"]) {
    waypoint.erase("screen");
  }
  return board;
}

TEST(ReplayRunnerTest, TappingTheReportedPixelsOfEachStepPlaysTheSolutionAsBoardTapsDo) {
  engine::Log::SetStderrEnabled(false);
  // The first level: the camera follows both heroes, so every tap is aimed from the screen the run before
  // it ended on, as a player aims from what he sees.
  const char* solution = "0,1 -1,1 -1,2 -1,3 0,3 0,4";
  const auto byBoardTaps = Replay("1", Taps(solution), 1.0 / 60.0, 1.0f);
  ASSERT_EQ(byBoardTaps["result"], "cleared");
  for (bool portrait : {false, true}) {
    SCOPED_TRACE(portrait ? "portrait" : "landscape");
    std::vector<engine::Vector2> pixels;
    auto report = ScreenReplay("1", pixels, portrait);
    EXPECT_EQ(report["orientation"], portrait ? "portrait" : "landscape");
    EXPECT_EQ(report["screenSize"],
              portrait ? nlohmann::ordered_json({720, 1280}) : nlohmann::ordered_json({1280, 720}));
    for (const engine::Vector2& step : Taps(solution)) {
      const auto pixel = PixelOf(report, step.x, step.y);
      ASSERT_TRUE(pixel.has_value()) << "no waypoint on the screen at " << step.x << "," << step.y;
      EXPECT_GE(pixel->x, 0.0f);
      EXPECT_GE(pixel->y, 0.0f);
      pixels.push_back(*pixel);
      report = ScreenReplay("1", pixels, portrait);
    }
    EXPECT_EQ(report["taps"], 6);
    EXPECT_EQ(BoardOnly(report), BoardOnly(byBoardTaps));
  }
  engine::Log::SetStderrEnabled(true);
}

TEST(ReplayRunnerTest, AScreenTapBetweenWaypointsOrOffTheBoardDoesNothing) {
  engine::Log::SetStderrEnabled(false);
  const auto start = ScreenReplay("1", {}, false);
  const auto path1 = PixelOf(start, 0, 1).value();
  const auto detour1 = PixelOf(start, -1, 1).value();
  // One unit right of path1, where no waypoint stands; and the corner of the screen, far off the board.
  const engine::Vector2 gap = path1 * 2.0f - detour1;
  for (const engine::Vector2& pixel : {gap, engine::Vector2(2.0f, 2.0f)}) {
    SCOPED_TRACE(std::to_string(pixel.x) + "," + std::to_string(pixel.y));
    const auto report = ScreenReplay("1", {pixel}, false);
    EXPECT_EQ(report["taps"], 1);
    EXPECT_EQ(BoardOnly(report)["heroes"], BoardOnly(start)["heroes"]);
    // And the game is still ready for the next tap: the step it shows is taken.
    const auto stepped = ScreenReplay("1", {pixel, path1}, false);
    EXPECT_EQ(stepped["heroes"][0]["at"], nlohmann::ordered_json({0.0, 0.0, 1.0}));
  }
  engine::Log::SetStderrEnabled(true);
}

TEST(ReplayRunnerTest, ScreenSizesAreTwoPositiveWholePixelCounts) {
  const auto screen = ReplayRunner::ParseScreen("1080x1920");
  ASSERT_TRUE(screen.has_value());
  EXPECT_EQ(screen->width, 1080);
  EXPECT_EQ(screen->height, 1920);
  for (const char* bad : {"", "1080", "1080x", "x1920", "0x720", "-5x720", "1280x720x2", "12.5x720", "99999x720"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ReplayRunner::ParseScreen(bad).has_value());
  }
}

}  // namespace

// A replay into its own temporary directory writes there without flushes to the disk (the directory is gone
// at the end); a replay into a given data directory, which may be the player's, keeps every flush.
TEST(ReplayRunnerTest, OnlyAGivenDataDirectoryGetsDurableWrites) {
  engine::Log::SetStderrEnabled(false);
  auto syncsOfRun = [](std::optional<std::filesystem::path> dataDir) {
    ReplaySettings settings;
    settings.level = "1";
    settings.contentDir = game::Campaign::DefaultContentDir();
    settings.taps = Taps("0,1");
    settings.dataDir = std::move(dataDir);
    ReplayRunner runner(settings);
    game::ContentErrors errors;
    const std::uint64_t before = engine::AtomicFile::SyncCount();
    EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
    return engine::AtomicFile::SyncCount() - before;
  };
  EXPECT_EQ(syncsOfRun(std::nullopt), 0u);
  engine::testing::TempDirectory given;
  EXPECT_GT(syncsOfRun(given.path()), 0u);
}
