// Every campaign level, once its intro has flown in, shows every waypoint on screen with a margin, clear of
// the interface drawn over the board (tutorial panel, level label, menu and solution buttons), on 16:9 and
// 4:3 screens held sideways and upright.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;

// A share of the short side kept between a waypoint's centre and the screen's edges or a control: a little
// more than half a tile at the framed size.
constexpr double kMarginOfShortSide = 0.05;

TEST(CampaignFramingTest, EveryWaypointIsOnScreenAndClearOfTheInterfaceAfterTheIntro) {
  engine::Log::SetStderrEnabled(false);
  game::ContentErrors errors;
  const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(levels.has_value()) << errors.ToString();
  const struct {
    int width;
    int height;
  } screens[] = {{1280, 720}, {720, 1280}, {1024, 768}, {768, 1024}};
  for (const auto& file : *levels) {
    for (const auto& screen : screens) {
      SCOPED_TRACE(file.filename().string() + " at " + std::to_string(screen.width) + "x" +
                   std::to_string(screen.height));
      ReplaySettings settings;
      settings.level = file.string();
      settings.contentDir = game::Campaign::DefaultContentDir();
      settings.screen = tools::ReplayScreen{screen.width, screen.height};
      settings.portrait = screen.height > screen.width;
      settings.intro = true;
      ReplayRunner runner(settings);
      ASSERT_TRUE(runner.Run(errors)) << errors.ToString();
      const auto& report = runner.report();
      EXPECT_EQ(report["doLevelIntro"], false) << "the intro should be over";
      const double margin = kMarginOfShortSide * std::min(screen.width, screen.height);
      for (const auto& waypoint : report["waypoints"]) {
        const double x = waypoint["screen"][0].get<double>();
        const double y = waypoint["screen"][1].get<double>();
        const std::string id = waypoint["id"].get<std::string>();
        EXPECT_GE(x, margin) << id;
        EXPECT_LE(x, screen.width - margin) << id;
        EXPECT_GE(y, margin) << id;
        EXPECT_LE(y, screen.height - margin) << id;
        for (const auto& widget : report["ui"]) {
          const auto& rect = widget["rect"];  // x, y from the bottom-left, width, height
          const double w = rect[2].get<double>();
          const double h = rect[3].get<double>();
          if (w <= 0.0 || h <= 0.0) {
            continue;  // a closed panel
          }
          const double left = rect[0].get<double>() - margin;
          const double bottom = rect[1].get<double>() - margin;
          const bool covered = x > left && x < left + w + 2 * margin && y > bottom && y < bottom + h + 2 * margin;
          EXPECT_FALSE(covered) << id << " under " << widget["name"].get<std::string>();
        }
      }
    }
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
