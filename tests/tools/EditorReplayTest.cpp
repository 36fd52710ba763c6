// A level built in the editor by a player's taps on the screen, in landscape and in portrait: tiles, the
// goal and a hero placed, a stray tile undone with the button, the hero taken back and put again with the
// keyboard; the save is proven, records the solver's solution, passes the checker and plays to the goal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/content/LevelLoader.h"
#include "game/editor/LevelEditorScreen.h"
#include "tests/tools/ReplayTestSupport.h"
#include "tools/LevelChecker.h"

namespace {

namespace fs = std::filesystem;
using replaytest::CentreOf;
using replaytest::Json;

TEST(EditorReplayTest, ALevelBuiltByTapsIsSavedProvenAndPlayed) {
  for (const tools::ReplayScreen screen : {tools::ReplayScreen{1280, 720}, tools::ReplayScreen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const fs::path dataDir = fs::temp_directory_path() / ("editor-replay-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);

    const std::string create = CentreOf(replaytest::Replay(replaytest::Settings("0", "", screen)), "CreateButton");
    const Json opened = replaytest::Replay(replaytest::Settings("0", create, screen));
    ASSERT_TRUE(opened["editor"]["open"].get<bool>());
    const auto at = [&](const std::string& name) { return CentreOf(opened, name) + " "; };
    // The view starts with square (-2, -2) at its bottom-left: view slot (2, 2) shows square (0, 0).
    const std::string tokens = create + " " + at("EditorCell 2,2") + at("EditorCell 3,2") + at("EditorCell 4,2") +
                               at("EditorCell 4,3") + at("EditorCell 4,4") + at("EditorTool Goal") +
                               at("EditorCell 4,4") + at("EditorTool Hero") + at("EditorCell 2,2") +
                               at("EditorTool Tile") + at("EditorCell 7,7") + at("EditorUndo") +
                               "key:Ctrl+Z key:Ctrl+Y " + at("EditorSave");
    tools::ReplaySettings settings = replaytest::Settings("0", tokens, screen);
    settings.dataDir = dataDir;
    const Json report = replaytest::Replay(settings);
    const Json& editor = report["editor"];
    EXPECT_EQ(editor["proof"].get<std::string>().rfind("Shortest: 2 taps, ", 0), 0u) << editor["proof"];
    EXPECT_EQ(editor["level"]["waypoints"].size(), 5u) << editor["level"].dump();
    EXPECT_EQ(editor["level"]["heroes"].size(), 1u);
    EXPECT_TRUE(editor["errorPlace"].is_null());
    EXPECT_TRUE(editor["canRedo"].get<bool>()) << "the stray tile can still be made again";

    const fs::path file = dataDir / "levels" / "level-1.json";
    game::ContentErrors errors;
    const auto saved = game::LevelLoader::Load(file, errors);
    ASSERT_TRUE(saved.has_value()) << errors.ToString();
    ASSERT_EQ(saved->solution.size(), 2u);
    EXPECT_TRUE(tools::LevelChecker::CheckLevel(file, errors)) << errors.ToString();
    tools::ReplaySettings play;
    play.level = file.string();
    play.contentDir = game::Campaign::DefaultContentDir();
    for (const engine::Vector3& step : saved->solution) {
      play.taps.push_back(engine::Vector2(step.x, step.z));
    }
    EXPECT_EQ(replaytest::Replay(play)["result"], "cleared");
    fs::remove_all(dataDir);
  }
}

TEST(EditorReplayTest, OpenGoesThroughTheLevelsFolderAndNamesTheErrorOfADamagedFile) {
  const fs::path dataDir = fs::temp_directory_path() / ("editor-open-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir / "levels");
  // Cut short, nested past all reason, and a good level copied in from elsewhere.
  std::ofstream(dataDir / "levels" / "a-cut.json") << "{\"title\": \"Half";
  std::ofstream(dataDir / "levels" / "b-deep.json") << std::string(5000, '[');
  fs::copy_file(game::Campaign::DefaultContentDir() / "levels" / "02-the-guard.json",
                dataDir / "levels" / "c-guard.json");

  const std::string create = CentreOf(replaytest::Replay(replaytest::Settings("0", "")), "CreateButton");
  const Json opened = replaytest::Replay(replaytest::Settings("0", create));
  const std::string open = CentreOf(opened, "EditorOpen");
  const struct {
    int opens;
    const char* notice;  // its start
    const char* title;
  } cases[] = {
      {1, "a-cut.json: ", "My level 1"},
      {2, "b-deep.json: ", "My level 1"},
      {3, "", "The Guard"},
      {4, "a-cut.json: ", "The Guard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opens);
    std::string tokens = create;
    for (int i = 0; i < c.opens; ++i) {
      tokens += " " + open;
    }
    tools::ReplaySettings settings = replaytest::Settings("0", tokens);
    settings.dataDir = dataDir;
    const Json editor = replaytest::Replay(settings)["editor"];
    const std::string notice = editor["notice"];
    EXPECT_EQ(notice.rfind(c.notice, 0), 0u) << notice;
    EXPECT_EQ(notice.empty(), std::string(c.notice).empty()) << notice;
    EXPECT_EQ(editor["level"]["title"], c.title);
    // The view shows the whole of the level opened.
    for (const Json& waypoint : editor["level"]["waypoints"]) {
      for (const int axis : {0, 1}) {
        const int at = waypoint["at"][axis == 0 ? 0 : 2];
        const int from = editor["view"][axis];
        EXPECT_TRUE(at >= from && at < from + game::LevelEditorScreen::kViewSide) << waypoint.dump();
      }
    }
  }
  // The damaged files are left as they were, and the empty new level was never written.
  std::ifstream cut(dataDir / "levels" / "a-cut.json");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cut), {}), "{\"title\": \"Half");
  EXPECT_FALSE(fs::exists(dataDir / "levels" / "level-1.json"));
  fs::remove_all(dataDir);
}

TEST(EditorReplayTest, EditsNotYetSavedAreKeptWhenTheMenuGoes) {
  const fs::path dataDir = fs::temp_directory_path() / ("editor-keep-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  const Json menu = replaytest::Replay(replaytest::Settings("0", ""));
  const std::string create = CentreOf(menu, "CreateButton");
  const Json opened = replaytest::Replay(replaytest::Settings("0", create));
  // Two tiles placed, the editor closed without saving, and the first level started.
  tools::ReplaySettings settings = replaytest::Settings(
      "0", create + " " + CentreOf(opened, "EditorCell 2,2") + " " + CentreOf(opened, "EditorCell 3,2") + " " +
               CentreOf(opened, "EditorClose") + " " + CentreOf(menu, "ContinueButton"));
  settings.dataDir = dataDir;
  settings.follow = true;
  EXPECT_EQ(replaytest::Replay(settings)["scene"], 1);
  // The level has no goal and no hero yet, so it is not a level the loader takes: its text shows the tiles.
  std::ifstream file(dataDir / "levels" / "level-1.json");
  const std::string text(std::istreambuf_iterator<char>(file), {});
  EXPECT_NE(text.find("\"at\": [0, 0, 0]"), std::string::npos) << text;
  EXPECT_NE(text.find("\"at\": [1, 0, 0]"), std::string::npos) << text;
  fs::remove_all(dataDir);
}

}  // namespace
