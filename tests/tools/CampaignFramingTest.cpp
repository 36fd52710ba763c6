// Every campaign level, once its intro has flown in, frames its board large and whole: on 16:9 and 4:3
// screens held sideways and upright, the board spans at least 60 % of the screen's width or height, and
// no tile lies under the interface drawn over the board (tutorial panel, level label, buttons). So it
// does again after the screen turns during the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;

// The board must fill this share of the screen's width or of its height.
constexpr double kLeastShare = 0.6;

struct ScreenTile {
  std::string id;
  double x = 0.0;  // the waypoint's centre in pixels from the bottom-left
  double y = 0.0;
};

// The screen distance of one board unit along x and along z, taken from the waypoints one unit apart
// (their nearest such pair, where the perspective makes tiles smallest); 0 when the board has no such pair.
struct TileSpacing {
  double across = 0.0;
  double deep = 0.0;
};

TileSpacing MeasureSpacing(const nlohmann::ordered_json& waypoints) {
  TileSpacing spacing{1e9, 1e9};
  for (const auto& a : waypoints) {
    for (const auto& b : waypoints) {
      const double dx = b["at"][0].get<double>() - a["at"][0].get<double>();
      const double dz = b["at"][2].get<double>() - a["at"][2].get<double>();
      const double sx = std::fabs(b["screen"][0].get<double>() - a["screen"][0].get<double>());
      const double sy = std::fabs(b["screen"][1].get<double>() - a["screen"][1].get<double>());
      if (std::fabs(std::fabs(dx) - 1.0) < 1e-3 && std::fabs(dz) < 1e-3) {
        spacing.across = std::min(spacing.across, sx);
      }
      if (std::fabs(std::fabs(dz) - 1.0) < 1e-3 && std::fabs(dx) < 1e-3) {
        spacing.deep = std::min(spacing.deep, sy);
      }
    }
  }
  // A board of one row or one column: its tiles are about as deep on screen as they are wide, give or take
  // the tilt; the wider of the two keeps the test strict about overlaps.
  if (spacing.across > 1e8) {
    spacing.across = spacing.deep > 1e8 ? 0.0 : spacing.deep * 1.5;
  }
  if (spacing.deep > 1e8) {
    spacing.deep = spacing.across;
  }
  return spacing;
}

struct ScreenShape {
  int width;
  int height;
};
// 16:9 and 4:3, held sideways and upright.
constexpr ScreenShape kScreens[] = {{1280, 720}, {720, 1280}, {1024, 768}, {768, 1024}};

// The framing rule on the report of a run that came to rest on `screen`: every tile whole on the screen and
// under no control, and the board spanning the least share of its width or height.
void ExpectFramed(const nlohmann::ordered_json& report, const ScreenShape& screen) {
  EXPECT_EQ(report["doLevelIntro"], false) << "the intro should be over";
  ASSERT_EQ(report["screenSize"], nlohmann::ordered_json::array({screen.width, screen.height}));
  const TileSpacing spacing = MeasureSpacing(report["waypoints"]);
  ASSERT_GT(spacing.across, 0.0);

  double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
  for (const auto& waypoint : report["waypoints"]) {
    const ScreenTile tile{waypoint["id"].get<std::string>(), waypoint["screen"][0].get<double>(),
                          waypoint["screen"][1].get<double>()};
    left = std::min(left, tile.x);
    right = std::max(right, tile.x);
    bottom = std::min(bottom, tile.y);
    top = std::max(top, tile.y);
    // The tile's own square on screen, which must be whole on the screen and under no control.
    const double halfWidth = spacing.across * 0.5;
    const double halfHeight = spacing.deep * 0.5;
    EXPECT_GE(tile.x - halfWidth, 0.0) << tile.id;
    EXPECT_LE(tile.x + halfWidth, screen.width) << tile.id;
    EXPECT_GE(tile.y - halfHeight, 0.0) << tile.id;
    EXPECT_LE(tile.y + halfHeight, screen.height) << tile.id;
    for (const auto& widget : report["ui"]) {
      const auto& rect = widget["rect"];  // x, y from the bottom-left, width, height
      const double x = rect[0].get<double>();
      const double y = rect[1].get<double>();
      const double w = rect[2].get<double>();
      const double h = rect[3].get<double>();
      if (w <= 0.0 || h <= 0.0) {
        continue;  // a closed panel
      }
      const bool covered = tile.x + halfWidth > x && tile.x - halfWidth < x + w && tile.y + halfHeight > y &&
                           tile.y - halfHeight < y + h;
      EXPECT_FALSE(covered) << tile.id << " under " << widget["name"].get<std::string>();
    }
  }
  // The board's extent: its waypoints' screen points, widened by one tile's spacing on every side.
  const double boardWidth = right - left + 2.0 * spacing.across;
  const double boardHeight = top - bottom + 2.0 * spacing.deep;
  EXPECT_TRUE(boardWidth >= kLeastShare * screen.width || boardHeight >= kLeastShare * screen.height)
      << "the board spans " << boardWidth << " x " << boardHeight << " pixels";
}

// A run of campaign level `file` with its intro, opening on `opening`, with `tokens` played after it.
nlohmann::ordered_json RunLevel(const std::filesystem::path& file, const ScreenShape& opening, const std::string& tokens) {
  game::ContentErrors errors;
  ReplaySettings settings;
  settings.level = file.string();
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.screen = tools::ReplayScreen{opening.width, opening.height};
  settings.portrait = opening.height > opening.width;
  settings.intro = true;
  settings.tokens = ReplayRunner::ParseTokens(tokens).value();
  ReplayRunner runner(settings);
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  return runner.report();
}

std::vector<std::filesystem::path> CampaignLevels() {
  game::ContentErrors errors;
  const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  EXPECT_TRUE(levels.has_value()) << errors.ToString();
  return levels.value_or(std::vector<std::filesystem::path>{});
}

std::string Trace(const std::filesystem::path& file, const ScreenShape& screen) {
  return file.filename().string() + " at " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
}

TEST(CampaignFramingTest, EveryBoardFillsTheScreenClearOfTheInterfaceAfterTheIntro) {
  engine::Log::SetStderrEnabled(false);
  for (const auto& file : CampaignLevels()) {
    for (const ScreenShape& screen : kScreens) {
      SCOPED_TRACE(Trace(file, screen));
      ExpectFramed(RunLevel(file, screen, ""), screen);
    }
  }
  engine::Log::SetStderrEnabled(true);
}

// The device turns (or the window is resized to the other shape) during the intro and once the level is
// ready: the board is framed again for the screen it now has, by the same rule.
TEST(CampaignFramingTest, EveryBoardIsFramedAgainWhenTheScreenTurnsDuringTheLevel) {
  engine::Log::SetStderrEnabled(false);
  for (const auto& file : CampaignLevels()) {
    for (const ScreenShape& screen : kScreens) {
      const ScreenShape turned{screen.height, screen.width};
      const std::string to = "screen:" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
      SCOPED_TRACE(Trace(file, turned) + ", then turned");
      // The first token is played at once, in the middle of the intro; the second once the level is ready.
      ExpectFramed(RunLevel(file, turned, to), screen);
      ExpectFramed(RunLevel(file, turned, "wait:3 " + to), screen);
    }
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
