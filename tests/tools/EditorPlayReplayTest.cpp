// The editor's test play, driven by screen taps as a player's: a level built in the editor is played
// outside the campaign (undo and hint at work on it), cleared, and the editor comes back exactly as it
// was; neither the campaign's save nor its records are written, and no campaign level is loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/Records.h"
#include "tests/tools/ReplayTestSupport.h"

namespace {

namespace fs = std::filesystem;
using replaytest::CentreOf;
using replaytest::Json;

// "px,py" of the board square at (x, z) as the level's report shows it on the screen.
std::string PixelOf(const Json& report, int x, int z) {
  for (const Json& waypoint : report["waypoints"]) {
    if (waypoint["at"][0] == x && waypoint["at"][2] == z && waypoint["screen"].is_array()) {
      return std::to_string(waypoint["screen"][0].get<double>()) + "," +
             std::to_string(waypoint["screen"][1].get<double>());
    }
  }
  ADD_FAILURE() << "no square at " << x << "," << z << " on the screen";
  return "";
}

// The campaign's own files in the data directory: the save file and the records.
bool CampaignFilesWritten(const fs::path& dataDir) {
  return fs::exists(game::PlayerDataSaveLoad::SaveFilePath(dataDir.string())) ||
         fs::exists(dataDir / game::Records::kFileName);
}

TEST(EditorPlayReplayTest, ALevelBuiltInTheEditorIsPlayedClearedAndTheEditorComesBackAsItWas) {
  for (const tools::ReplayScreen screen : {tools::ReplayScreen{1280, 720}, tools::ReplayScreen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const fs::path dataDir = fs::temp_directory_path() / ("editor-play-" + std::to_string(::getpid()));
    // Each run starts from an empty data directory, as a player's first.
    const auto run = [&](const std::string& tokens) {
      fs::remove_all(dataDir);
      fs::create_directories(dataDir);
      tools::ReplaySettings settings = replaytest::Settings("0", tokens, screen);
      settings.dataDir = dataDir;
      settings.follow = true;
      return replaytest::Replay(settings);
    };

    const std::string create = CentreOf(replaytest::Replay(replaytest::Settings("0", "", screen)), "CreateButton");
    const Json opened = replaytest::Replay(replaytest::Settings("0", create, screen));
    const auto at = [&](const std::string& name) { return CentreOf(opened, name) + " "; };
    // An L of five tiles from (0, 0) to the goal at (2, 2), a hero at its start, a tool chosen and the view
    // moved, and one edit undone so that there is something to redo.
    const std::string built = create + " " + at("EditorCell 2,2") + at("EditorCell 3,2") + at("EditorCell 4,2") +
                              at("EditorCell 4,3") + at("EditorCell 4,4") + at("EditorTool Goal") +
                              at("EditorCell 4,4") + at("EditorTool Hero") + at("EditorCell 2,2") +
                              at("EditorTool Tile") + at("EditorCell 7,7") + at("EditorUndo") + at("EditorSave") +
                              at("EditorPanRight");
    const Json before = run(built)["editor"];
    ASSERT_TRUE(before["open"].get<bool>());
    ASSERT_EQ(before["view"], Json::array({0, -2}));

    const std::string play = built + at("EditorPlay");
    const Json playing = run(play);
    const int outside = playing["scene"];
    EXPECT_GT(outside, 0) << "a level scene, not the menu";
    EXPECT_EQ(playing["heroes"].size(), 1u);
    EXPECT_EQ(playing["waypoints"].size(), 5u);

    // A step, undone; the hint then names the first step of the shortest way.
    const std::string step = PixelOf(playing, 2, 0) + " ";
    const Json hinted = run(play + step + "undo hint");
    EXPECT_EQ(hinted["scene"], outside);
    EXPECT_EQ(hinted["heroes"][0]["at"], Json::array({0, 0, 0})) << "undone";
    EXPECT_EQ(hinted["hint"], Json::array({2, 0}));

    // Cleared: back in the menu with the editor open on the same level, history, tool and view.
    const Json cleared = run(play + step + PixelOf(playing, 2, 2) + " wait:3");
    EXPECT_EQ(cleared["scene"], 0);
    EXPECT_EQ(cleared["editor"], before);
    EXPECT_FALSE(CampaignFilesWritten(dataDir)) << "no save file and no records";

    // The level menu's way out comes back to the editor too.
    const Json menu = run(play + CentreOf(playing, "MenuButton"));
    const Json left = run(play + CentreOf(playing, "MenuButton") + " " + CentreOf(menu, "MainMenuButton"));
    EXPECT_EQ(left["scene"], 0);
    EXPECT_EQ(left["editor"], before);
    fs::remove_all(dataDir);
  }
}

}  // namespace
