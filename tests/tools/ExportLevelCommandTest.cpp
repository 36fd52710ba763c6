// Exporting a level of the editor's folder: written as the editor saves it and accepted by check; a damaged
// one, a missing one, an existing target (unless replacing) and a target that cannot be written refused
// with a reason, leaving what was there as it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "game/content/Campaign.h"
#include "game/editor/EditorLevelFile.h"
#include "tools/ExitCode.h"
#include "tools/ExportLevelCommand.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ExportLevelCommandTest, ALevelGoesOutWholeOrNotAtAll) {
  const fs::path dir = fs::temp_directory_path() / ("export-level-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data" / "levels");
  fs::copy_file(game::Campaign::DefaultContentDir() / "levels" / "02-the-guard.json", dir / "data" / "levels" / "level-1.json");
  std::ofstream(dir / "data" / "levels" / "cut.json") << "{\"title\": \"Half";
  std::ofstream(dir / "taken.json") << "mine";
  const struct {
    const char* level;
    const char* target;
    bool replace;
    int code;
    const char* error;  // found in what the command tells, when refused
  } cases[] = {
      {"level-1", "out.json", false, tools::ExitCode::kSuccess, ""},
      {"cut", "cut-out.json", false, tools::ExitCode::kLevelFailed, "cut.json"},
      {"nothing", "none.json", false, tools::ExitCode::kBadInput, "no such level file"},
      {"level-1.json", "taken.json", false, tools::ExitCode::kBadInput, "already exists"},
      {"level-1", "taken.json", true, tools::ExitCode::kSuccess, ""},
      {"level-1", "no-such-folder/out.json", false, tools::ExitCode::kBadInput, "out.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " -> " + c.target);
    tools::ExportLevelOptions options;
    options.level = c.level;
    options.target = (dir / c.target).string();
    options.dataDir = (dir / "data").string();
    options.replace = c.replace;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(tools::ExportLevelCommand::Run(options, out, err), c.code) << err.str();
    if (c.code == tools::ExitCode::kSuccess) {
      game::ContentErrors errors;
      const auto level = game::EditorLevelFile::Load(dir / "data" / "levels" / "level-1.json", errors);
      ASSERT_TRUE(level.has_value()) << errors.ToString();
      EXPECT_EQ(Read(dir / c.target), game::EditorLevelFile::ToText(*level));
    } else {
      EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
    }
  }
  EXPECT_FALSE(fs::exists(dir / "cut-out.json")) << "a damaged level is not written";
  EXPECT_FALSE(fs::exists(dir / "none.json"));
  EXPECT_EQ(Read(dir / "data" / "levels" / "cut.json"), "{\"title\": \"Half");
  fs::remove_all(dir);
}

}  // namespace
