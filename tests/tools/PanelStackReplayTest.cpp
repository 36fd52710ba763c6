// Panels over panels in headless runs: the level's menu closing under the solution question leaves the
// board blocked, and one back key closes only the top-most panel that answers it.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/ReplayTestSupport.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;
using Json = nlohmann::ordered_json;

using replaytest::CentreOf;
using replaytest::Replay;
using replaytest::Settings;
using replaytest::SolutionTaps;
using replaytest::Ui;

// On the screen at full size (a closed panel is absent from the report or shrunk to nothing).
bool Shows(const Json& report, const std::string& name) {
  const auto entry = Ui(report, name);
  return entry.has_value() && (*entry)["scaleX"] == 1.0 && (*entry)["rect"][2].get<double>() > 0.0;
}

// "px,py" of the waypoint standing at board point (x, 0, z).
std::string PixelOf(const Json& report, double x, double z) {
  for (const Json& waypoint : report["waypoints"]) {
    if (waypoint["at"][0] == x && waypoint["at"][2] == z) {
      return std::to_string(waypoint["screen"][0].get<double>()) + "," +
             std::to_string(waypoint["screen"][1].get<double>());
    }
  }
  ADD_FAILURE() << "no waypoint at " << x << ", " << z;
  return "";
}

TEST(PanelStackReplayTest, TheLevelsMenuClosingUnderTheSolutionQuestionLeavesTheBoardBlocked) {
  // Level 7's hero stands on (2, 0, 0); (2, 0, 1) is a step it can take.
  const Json level = Replay(Settings("7", ""));
  // The menu key opens the level's menu under the open question and closes it again.
  const std::string question = CentreOf(level, "ShowSolutionButton") + " wait:1 ";
  const std::string menuUnderIt = question + "key:M wait:1 key:M wait:1 ";
  const Json asked = Replay(Settings("7", menuUnderIt));
  ASSERT_TRUE(Shows(asked, "AdQuestionPanel"));
  ASSERT_FALSE(Shows(asked, "LevelMenu"));
  const std::string step = PixelOf(level, 2, 1) + " wait:1";

  const Json blocked = Replay(Settings("7", menuUnderIt + step));
  EXPECT_TRUE(Shows(blocked, "AdQuestionPanel"));
  EXPECT_EQ(blocked["heroes"], level["heroes"]);

  // Once the question is answered, the same tap walks.
  const Json answered = Replay(Settings("7", menuUnderIt + CentreOf(asked, "AdCancelButton") + " wait:1 " + step));
  EXPECT_FALSE(Shows(answered, "AdQuestionPanel"));
  EXPECT_NE(answered["heroes"], level["heroes"]);
}

TEST(PanelStackReplayTest, OneBackKeyClosesOnlyTheTopMostPanel) {
  // The menu key opens level 7's menu under the solution question.
  const Json level = Replay(Settings("7", ""));
  const std::string menuUnderQuestion = CentreOf(level, "ShowSolutionButton") + " wait:1 key:M wait:1";
  const Json asked = Replay(Settings("7", menuUnderQuestion));
  ASSERT_TRUE(Shows(asked, "LevelMenu"));
  ASSERT_TRUE(Shows(asked, "AdQuestionPanel"));
  // Clearing the last level on a fresh save ends on the main menu, where the rating question opens two
  // seconds after the clear.
  ReplaySettings rated = Settings("30", "wait:5");
  rated.taps = ReplayRunner::ParseTaps(SolutionTaps(30)).value();
  rated.follow = true;
  ASSERT_TRUE(Shows(Replay(rated), "RatePanel"));

  struct Case {
    const char* what;
    ReplaySettings settings;
    const char* closed;  // the top-most panel, which the back key closes
    const char* kept;    // the panel beneath, which stays
  };
  ReplaySettings ratedBack = rated;
  ratedBack.tokens = ReplayRunner::ParseTokens("wait:5 back wait:1").value();
  const Case cases[] = {
      {"the solution question over the level's menu", Settings("7", menuUnderQuestion + " back wait:1"),
       "AdQuestionPanel", "LevelMenu"},
      {"the rating question over the main menu", ratedBack, "RatePanel", nullptr},
  };
  for (const Case& c : cases) {
    const Json report = Replay(c.settings);
    EXPECT_FALSE(Shows(report, c.closed)) << c.what;
    if (c.kept != nullptr) {
      EXPECT_TRUE(Shows(report, c.kept)) << c.what;
    }
    // The main menu's quit question does not open beneath.
    EXPECT_FALSE(Shows(report, "gameQuitPanel")) << c.what;
  }

  // A second back key then closes the menu.
  EXPECT_FALSE(Shows(Replay(Settings("7", menuUnderQuestion + " back wait:1 back wait:1")), "LevelMenu"));
}

}  // namespace
