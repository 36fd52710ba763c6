// "My levels" in the level selection, through screen taps: the files of the levels folder by their titles,
// a damaged one named with its first problem instead of played, a good one played outside the campaign and
// the page back when the level is left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/tools/ReplayTestSupport.h"

namespace {

namespace fs = std::filesystem;
using replaytest::CentreOf;
using replaytest::Json;
using replaytest::Ui;

TEST(MyLevelsReplayTest, TheLevelsFolderIsListedPlayedAndADamagedFileNamed) {
  const fs::path dataDir = fs::temp_directory_path() / ("my-levels-" + std::to_string(::getpid()));
  fs::remove_all(dataDir);
  fs::create_directories(dataDir / "levels");
  std::ofstream(dataDir / "levels" / "a-cut.json") << "{\"title\": \"Half";
  fs::copy_file(game::Campaign::DefaultContentDir() / "levels" / "02-the-guard.json", dataDir / "levels" / "b-guard.json");
  const auto run = [&](const std::string& tokens) {
    tools::ReplaySettings settings = replaytest::Settings("0", tokens);
    settings.dataDir = dataDir;
    settings.follow = true;
    return replaytest::Replay(settings);
  };
  const std::string select = CentreOf(run(""), "LevelSelectButton");
  const std::string mine = select + " " + CentreOf(run(select), "MyLevelsButton");
  const Json page = run(mine);
  const auto text = [](const Json& report, const std::string& name) {
    const auto entry = Ui(report, name);
    return entry ? (*entry)["text"].get<std::string>() : std::string("(none)");
  };
  EXPECT_EQ(text(page, "MyLevel 1"), "a-cut.json");
  EXPECT_EQ(text(page, "MyLevel 2"), "The Guard");
  EXPECT_FALSE(Ui(page, "MyLevel 3").has_value()) << "two files, two rows";

  const Json damaged = run(mine + " " + CentreOf(page, "MyLevel 1"));
  EXPECT_EQ(damaged["scene"], 0);
  EXPECT_EQ(text(damaged, "MyLevelsNotice").rfind("a-cut.json: ", 0), 0u) << text(damaged, "MyLevelsNotice");

  const std::string play = mine + " " + CentreOf(page, "MyLevel 2");
  const Json playing = run(play);
  const int scene = playing["scene"];
  EXPECT_GT(scene, 0);
  EXPECT_EQ(text(playing, "LevelLabel"), "The Guard") << "its title, with no campaign number";
  // Left through the level menu: the menu comes back with the page open.
  const Json menu = run(play + " " + CentreOf(playing, "MenuButton"));
  const Json back = run(play + " " + CentreOf(playing, "MenuButton") + " " + CentreOf(menu, "MainMenuButton"));
  EXPECT_EQ(back["scene"], 0);
  EXPECT_EQ(text(back, "MyLevel 2"), "The Guard");
  fs::remove_all(dataDir);
}

TEST(MyLevelsReplayTest, ALevelLeftInTheEditorUnsavedIsListed) {
  const fs::path dataDir = fs::temp_directory_path() / ("my-levels-closed-" + std::to_string(::getpid()));
  // Each run starts from an empty data directory: the end of a run takes the menu away, which writes edits.
  const auto run = [&](const std::string& tokens) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    tools::ReplaySettings settings = replaytest::Settings("0", tokens);
    settings.dataDir = dataDir;
    return replaytest::Replay(settings);
  };
  const Json menu = run("");
  const std::string create = CentreOf(menu, "CreateButton");
  const Json opened = run(create);
  const auto at = [&](const char* name) { return std::string(" ").append(CentreOf(opened, name)); };
  // Two tiles, the goal and the hero, never saved; the editor closed, then My levels.
  const std::string closed = create + at("EditorCell 2,2") + at("EditorCell 3,2") + at("EditorTool Goal") +
                             at("EditorCell 3,2") + at("EditorTool Hero") + at("EditorCell 2,2") + at("EditorClose");
  const std::string select = std::string(closed).append(" ").append(CentreOf(menu, "LevelSelectButton"));
  const Json page = run(std::string(select).append(" ").append(CentreOf(run(select), "MyLevelsButton")));
  const auto row = Ui(page, "MyLevel 1");
  ASSERT_TRUE(row.has_value()) << "the level is listed";
  EXPECT_EQ((*row)["text"], "My level 1");
  fs::remove_all(dataDir);
}

}  // namespace
