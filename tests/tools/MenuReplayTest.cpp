// Headless runs of the menus: the main menu as scene 0, a player's pixel taps through the interface, the
// back key and pauses, runs that follow scene changes, levels run as their own scene, and what the
// report tells about the interface and the preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/tools/ReplayTestSupport.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;
using tools::ReplayToken;
using Json = nlohmann::ordered_json;

using replaytest::CentreOf;
using replaytest::Replay;
using replaytest::Settings;
using replaytest::SolutionTaps;
using replaytest::Ui;

// Checks the token grammar first, then whole runs through the JSON report each one returns. Most
// tests chain runs: one reports where a control is, CentreOf turns that into a pixel token, and a
// fresh run replays from the start with the token added. Without `follow` a run ends at the first
// scene load and reports it in `loadLevel`; with it the run carries on into the loaded scene.
// Tests that read or prepare a save share the static data directory and the PlayerDataSaveLoad
// instance, so they reset that instance around their use.
TEST(MenuReplayTest, TokensArePixelsTheBackKeyAndPauses) {
  using engine::KeyCode;
  // Each token fills only the fields of its own kind and leaves the rest empty, so comparing whole
  // tokens also catches a value landing in the wrong field.
  const std::vector<ReplayToken> expected{{ReplayToken::Kind::Pixel, {10, 20}, 0.0, {}, {}},
                                           {ReplayToken::Kind::Back, {0, 0}, 0.0, {}, {}},
                                           {ReplayToken::Kind::Wait, {0, 0}, 0.5, {}, {}},
                                           {ReplayToken::Kind::Pixel, {3.5f, 4}, 0.0, {}, {}},
                                           {ReplayToken::Kind::Wait, {0, 0}, 0.0, {}, {}},
                                           {ReplayToken::Kind::Key, {0, 0}, 0.0, {KeyCode::Left}, {}},
                                           {ReplayToken::Kind::Key, {0, 0}, 0.0, {KeyCode::Ctrl, KeyCode::Z}, {}},
                                           {ReplayToken::Kind::Key, {0, 0}, 0.0, {KeyCode::Plus}, {}},
                                           {ReplayToken::Kind::Undo, {0, 0}, 0.0, {}, {}},
                                           {ReplayToken::Kind::Redo, {0, 0}, 0.0, {}, {}},
                                           {ReplayToken::Kind::Hint, {0, 0}, 0.0, {}, {}},
                                           {ReplayToken::Kind::Screen, {0, 0}, 0.0, {}, {720, 1280}}};
  // The double blank must not yield an empty token, and `key:+` must give the Plus key although
  // `+` also joins the keys of a chord such as `Ctrl+Z`.
  EXPECT_EQ(
      ReplayRunner::ParseTokens("10,20 back wait:0.5  3.5,4 wait:0 key:Left key:Ctrl+Z key:+ undo redo hint screen:720x1280"),
      expected);
  // Near misses of valid tokens: keywords are case-sensitive, pauses must be finite, not negative
  // and not too long, a coordinate must fit a float (1e39 does not), and both screen sides must be
  // positive.
  for (const char* bad : {"Back", "wait:", "wait:-1", "wait:x", "1,2,3", "1", "wait:inf", "key:", "key:Nope",
                          "key:Ctrl+", "Undo", "wait:nan", "wait:14401", "wait:1e308", "1e39,0",
                          "screen:", "screen:720", "screen:0x720", "screen:720x-5", "Screen:720x1280"}) {
    std::string which;
    // A valid token goes first, so one bad token has to fail the whole string, and `which` must
    // name that token rather than the first one or the full text.
    EXPECT_FALSE(ReplayRunner::ParseTokens(std::string("back ") + bad, &which).has_value()) << bad;
    EXPECT_EQ(which, bad);
  }
}

TEST(MenuReplayTest, SceneZeroIsTheMainMenuAndItsStartButtonEndsTheRunAtTheLoad) {
  const Json menu = Replay(Settings("0", ""));
  EXPECT_EQ(menu["scene"], 0);
  EXPECT_EQ(menu["loadLevel"], nullptr);
  const auto start = Ui(menu, "ContinueButton");
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ((*start)["kind"], "button");
  EXPECT_EQ((*start)["text"], "New Game");
  EXPECT_EQ((*start)["interactable"], true);
  const Json started = Replay(Settings("0", CentreOf(menu, "ContinueButton")));
  // The run stops when the load is requested, so the scene is still the menu and only `loadLevel`
  // names level 1.
  EXPECT_EQ(started["scene"], 0);
  // The whole object is compared, so an extra member would fail too; 0.25 has an exact binary
  // form, which makes equality reliable.
  EXPECT_EQ(started["loadLevel"], Json::parse(R"({"index": 1, "time": 0.25})"));
  EXPECT_EQ(started["doLevelIntro"], true);
}

TEST(MenuReplayTest, BackAndPausesDriveTheQuitQuestion) {
  const Json opened = Replay(Settings("0", "back"));
  const auto panel = Ui(opened, "gameQuitPanel");
  ASSERT_TRUE(panel.has_value());
  EXPECT_EQ((*panel)["kind"], "panel");
  // The run rests only once the panel has finished opening.
  EXPECT_EQ((*panel)["scaleX"], 1.0);
  // The second back answers the open panel. Closed, the panel is still in the report at scale
  // zero, so its scale is checked and not its absence.
  const Json closed = Replay(Settings("0", "back wait:1 back"));
  EXPECT_EQ((*Ui(closed, "gameQuitPanel"))["scaleX"], 0.0);
}

TEST(MenuReplayTest, FollowingTheStartButtonEndsInTheFirstLevelReadyToPlay) {
  const Json menu = Replay(Settings("0", ""));
  ReplaySettings settings = Settings("0", CentreOf(menu, "ContinueButton"));
  settings.follow = true;
  const Json report = Replay(settings);
  EXPECT_EQ(report["scene"], 1);
  EXPECT_EQ(report["loadLevel"], nullptr);
  EXPECT_EQ(report["doLevelIntro"], false);  // the intro has played
  EXPECT_FALSE(report["heroes"].empty());
  EXPECT_TRUE(Ui(report, "MenuButton").has_value());
  // The menu's button is gone, so the report describes the scene the run ended in, not every scene
  // it passed through.
  EXPECT_FALSE(Ui(report, "ContinueButton").has_value());
}

TEST(MenuReplayTest, TheLevelMenusControlsShowInTheReportAndChangeThePreferences) {
  const Json level = Replay(Settings("2", ""));
  const Json opened = Replay(Settings("2", CentreOf(level, "MenuButton")));
  const auto music = Ui(opened, "MusicToggle");
  ASSERT_TRUE(music.has_value());
  EXPECT_EQ((*music)["kind"], "toggle");
  EXPECT_EQ((*music)["on"], true);
  const auto slider = Ui(opened, "GameSpeedSlider");
  ASSERT_TRUE(slider.has_value());
  EXPECT_EQ((*slider)["value"], 1.0);
  // Null while the toggle is on: music plays without any stored value.
  EXPECT_EQ(opened["prefs"]["MUSIC_DISABLED"], nullptr);
  // The toggle's position was read with the menu open, so the tap on MenuButton has to come first
  // in every replay that uses it.
  const Json switched = Replay(Settings("2", CentreOf(level, "MenuButton") + " " + CentreOf(opened, "MusicToggle")));
  EXPECT_EQ((*Ui(switched, "MusicToggle"))["on"], false);
  // The preference is the inverse of the toggle: off is stored as 1.
  EXPECT_EQ(switched["prefs"]["MUSIC_DISABLED"], 1);
  // Retry ends the run at its load of the same scene.
  const Json retried = Replay(Settings("2", CentreOf(level, "MenuButton") + " " + CentreOf(opened, "RetryButton")));
  EXPECT_EQ(retried["loadLevel"], Json::parse(R"({"index": 2, "time": 0.25})"));
}

TEST(MenuReplayTest, ACampaignLevelRunsAsItsOwnSceneAndIsSavedUnderItsOwnNumber) {
  engine::testing::TempDirectory dir;
  ReplaySettings settings;
  settings.level = "3";
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.dataDir = dir.path();
  settings.taps = ReplayRunner::ParseTaps(SolutionTaps(3)).value();
  const Json report = Replay(settings);
  EXPECT_EQ(report["result"], "cleared");
  EXPECT_EQ(report["scene"], 3);
  EXPECT_EQ(report["loadLevel"]["index"], 4);
  // Reads back what the run wrote: the directory is set and the old instance dropped before
  // Instance() is used again, or the checks could see an earlier save.
  engine::Application::SetDataDirectory(dir.path());
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  EXPECT_TRUE(game::PlayerDataSaveLoad::Instance().IsLevelCleared(3));
  // Guards against a level run on its own being recorded as the first scene.
  EXPECT_FALSE(game::PlayerDataSaveLoad::Instance().IsLevelCleared(1));
  EXPECT_EQ(game::PlayerDataSaveLoad::Instance().GetLastClearedLevelBuildIndex(), 3);
  game::PlayerDataSaveLoad::ResetInstanceForTests();
}

TEST(MenuReplayTest, ClearingTheLastLevelEndsOnTheMainMenuWithTheCampaignComplete) {
  game::ContentErrors errors;
  // Scenes count from 1, so the number of campaign files is also the last level's scene number.
  const int last = static_cast<int>(tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors)->size());
  const std::string total = std::to_string(last);
  // The last level is open to a player with a level left behind: the screen counts what is cleared, and
  // says the campaign is complete only when all of it is. The recorded solution clears at par.
  struct Case {
    const char* name;
    int clearedBefore;  // levels 1..clearedBefore cleared in the save before the run
    std::string cleared;
    std::string atPar;
  };
  // With 30 levels, for example, the cases clear 0, 28 and 29 levels beforehand; the run adds the
  // last one, giving 1, 29 and all 30. Par stays at 1 throughout, because the clears prepared
  // through SetClearedLevel do not count as par.
  const Case cases[] = {
      {"only the last level", 0, "The last level is cleared: 1 of " + total + " levels so far.",
       "Cleared at par: 1 of " + total + " levels."},
      {"one level left behind", last - 2, "The last level is cleared: " + std::to_string(last - 1) + " of " + total +
                                              " levels so far.",
       "Cleared at par: 1 of " + total + " levels."},
      {"every level", last - 1, "Campaign complete! Every level is cleared.", "Cleared at par: 1 of " + total + " levels."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempDirectory dir;
    engine::Application::SetDataDirectory(dir.path());
    game::PlayerDataSaveLoad::ResetInstanceForTests();
    for (int level = 1; level <= c.clearedBefore; ++level) {
      ASSERT_TRUE(game::PlayerDataSaveLoad::Instance().SetClearedLevel(level));
    }
    // Drops the instance that wrote the earlier clears, so they have to reach the run through the
    // saved data.
    game::PlayerDataSaveLoad::ResetInstanceForTests();
    ReplaySettings settings;
    settings.level = std::to_string(last);
    settings.contentDir = game::Campaign::DefaultContentDir();
    settings.dataDir = dir.path();
    settings.taps = ReplayRunner::ParseTaps(SolutionTaps(last)).value();
    settings.follow = true;
    const Json report = Replay(settings);
    EXPECT_EQ(report["scene"], 0);
    const auto message = Ui(report, "CampaignComplete");
    ASSERT_TRUE(message.has_value()) << report["ui"].dump();
    EXPECT_EQ((*message)["text"], c.cleared);
    const auto par = Ui(report, "CampaignEndPar");
    ASSERT_TRUE(par.has_value()) << report["ui"].dump();
    EXPECT_EQ((*par)["text"], c.atPar);
    // And the next run's menu does not repeat it.
    ReplaySettings menu = Settings("0", "");
    // Same save as the finished run, so the missing message shows that it belongs to arriving from
    // the last level and not to the state of the save.
    menu.dataDir = dir.path();
    EXPECT_FALSE(Ui(Replay(menu), "CampaignComplete").has_value());
  }
  game::PlayerDataSaveLoad::ResetInstanceForTests();
}

TEST(MenuReplayTest, ALevelFileRunsAsItsCampaignSceneOrAsTheSceneAskedFor) {
  game::ContentErrors errors;
  const auto files = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors).value();
  // Index 1 is the second campaign file, hence scene 2; the fixture below is outside the campaign
  // and falls back to scene 1.
  ReplaySettings own = Settings(files.at(1).string(), "");
  EXPECT_EQ(Replay(own)["scene"], 2);
  const std::string fixture = std::string(BM_FIXTURES_DIR) + "/levels/two-steps.json";
  EXPECT_EQ(Replay(Settings(fixture, ""))["scene"], 1);
  ReplaySettings asked = Settings(fixture, "");
  asked.scene = 12;
  const Json report = Replay(asked);
  EXPECT_EQ(report["scene"], 12);
  // The label's number follows the scene asked for, while the title comes from the level.
  EXPECT_EQ((*Ui(report, "LevelLabel"))["text"], "Level 12: Two Steps");
  // A campaign index is always its own scene.
  ReplaySettings mixed = Settings("2", "");
  mixed.scene = 3;
  ReplayRunner runner(mixed);
  // The runner is called directly because here a refused run is the expected result: level 2
  // cannot be asked to run as scene 3.
  EXPECT_FALSE(runner.Run(errors));
}

}  // namespace
