// The editor's Upload and Download where the platform hands files in and out (the browser), driven by
// screen taps in landscape and portrait with a platform that answers at once: an uploaded level opens in
// the editor and is kept in the levels folder, a damaged one is named with the checker's error and kept
// nowhere, and a download hands out the level's file with the bytes export-level writes for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/platform/FileExchange.h"
#include "game/content/Campaign.h"
#include "tests/tools/ReplayTestSupport.h"
#include "tools/ExportLevelCommand.h"

namespace {

namespace fs = std::filesystem;
using replaytest::CentreOf;
using replaytest::Json;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A platform whose picker answers at once with a copy of a file chosen beforehand, and whose downloads are
// kept for the test.
class EditorFilesReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("editor-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "picked");
    engine::FileExchange::SetBackend({[this](const std::string&, std::uintmax_t) {
                                        if (chosen_.empty()) {
                                          return;  // the player closed the picker
                                        }
                                        const fs::path staged = dir_ / "picked" / "staged.json";
                                        std::ofstream(staged, std::ios::binary) << Read(chosen_);
                                        engine::FileExchange::Deliver({staged, chosenName_});
                                      },
                                      [this](const fs::path& file, const std::string& name) {
                                        downloadName_ = name;
                                        downloaded_ = Read(file);
                                        downloadedFrom_ = file;
                                      }});
  }
  void TearDown() override {
    engine::FileExchange::SetBackend({});
    fs::remove_all(dir_);
  }

  Json Run(const std::string& tokens, tools::ReplayScreen screen) {
    tools::ReplaySettings settings = replaytest::Settings("0", tokens, screen);
    settings.dataDir = dir_ / "data";
    return replaytest::Replay(settings);
  }

  fs::path dir_;
  fs::path chosen_;
  std::string chosenName_;
  std::string downloadName_;
  std::string downloaded_;
  fs::path downloadedFrom_;
};

TEST_F(EditorFilesReplayTest, UploadOpensALevelAndKeepsItOrNamesItsError) {
  const fs::path guard = game::Campaign::DefaultContentDir() / "levels" / "02-the-guard.json";
  const fs::path cut = dir_ / "cut.json";
  std::ofstream(cut) << "{\"title\": \"Half";
  for (const tools::ReplayScreen screen : {tools::ReplayScreen{1280, 720}, tools::ReplayScreen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const std::string create = CentreOf(Run("", screen), "CreateButton");
    const Json opened = Run(create, screen);
    const std::string upload = create + " " + CentreOf(opened, "EditorUpload");
    const struct {
      fs::path file;
      std::string name;
      const char* title;
      const char* notice;  // its start
      const char* kept;    // in the levels folder, or none
    } cases[] = {
        {guard, "02-the-guard.json", "The Guard", "", "02-the-guard.json"},
        {cut, "../cut.json", "My level 1", "../cut.json: ", nullptr},
        {"", "", "My level 1", "", nullptr},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      fs::remove_all(dir_ / "data" / "levels");
      chosen_ = c.file;
      chosenName_ = c.name;
      const Json editor = Run(upload, screen)["editor"];
      const std::string notice = editor["notice"];
      EXPECT_EQ(notice.rfind(c.notice, 0), 0u) << notice;
      EXPECT_EQ(notice.empty(), std::string(c.notice).empty()) << notice;
      EXPECT_EQ(editor["level"]["title"], c.title);
      std::size_t files = 0;
      std::error_code none;
      for (const auto& entry : fs::directory_iterator(dir_ / "data" / "levels", none)) {
        EXPECT_EQ(entry.path().filename(), c.kept);
        EXPECT_EQ(editor["file"], entry.path().string());
        ++files;
      }
      EXPECT_EQ(files, c.kept != nullptr ? 1u : 0u);
      EXPECT_FALSE(fs::exists(dir_ / "data" / "cut.json"));
      EXPECT_FALSE(fs::exists(dir_ / "picked" / "staged.json")) << "the copy handed in is let go";
    }
  }
}

TEST_F(EditorFilesReplayTest, DownloadHandsOutTheLevelAsExportLevelWritesIt) {
  const std::string create = CentreOf(Run("", {1280, 720}), "CreateButton");
  const Json opened = Run(create, {1280, 720});
  // Two tiles, the goal and the hero, not saved before the download: the file goes out with the solution
  // its proof found.
  const Json editor = Run(create + " " + CentreOf(opened, "EditorCell 2,2") + " " + CentreOf(opened, "EditorCell 3,2") +
                              " " + CentreOf(opened, "EditorTool Goal") + " " + CentreOf(opened, "EditorCell 3,2") +
                              " " + CentreOf(opened, "EditorTool Hero") + " " + CentreOf(opened, "EditorCell 2,2") +
                              " " + CentreOf(opened, "EditorDownload"),
                          {1280, 720})["editor"];
  EXPECT_EQ(downloadName_, "level-1.json");
  EXPECT_EQ(downloadedFrom_, dir_ / "data" / "levels" / "level-1.json");
  EXPECT_EQ(editor["level"]["waypoints"].size(), 2u);
  EXPECT_NE(downloaded_.find("\"goal\": true"), std::string::npos) << downloaded_;
  EXPECT_NE(downloaded_.find("\"solution\": [[1, 0, 0]]"), std::string::npos) << downloaded_;
  EXPECT_EQ(downloaded_, Read(downloadedFrom_));

  // The level file of a campaign level, uploaded: its download is what export-level makes of it.
  chosen_ = game::Campaign::DefaultContentDir() / "levels" / "02-the-guard.json";
  chosenName_ = "02-the-guard.json";
  Run(create + " " + CentreOf(opened, "EditorUpload") + " " + CentreOf(opened, "EditorDownload"), {1280, 720});
  EXPECT_EQ(downloadName_, "02-the-guard.json");
  tools::ExportLevelOptions options;
  options.level = chosen_.string();
  options.target = (dir_ / "exported.json").string();
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(tools::ExportLevelCommand::Run(options, out, err), 0) << err.str();
  EXPECT_EQ(downloaded_, Read(dir_ / "exported.json"));
}

}  // namespace
