// A level file brought in from elsewhere: whatever it was called, it lands in the levels folder under a
// name of its own that replaces nothing there; a file that does not read as a level is named with the
// checker's first error and nothing is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "game/editor/EditorLevelFile.h"
#include "game/editor/LevelImport.h"

namespace {

namespace fs = std::filesystem;
using game::LevelImport;

// Binary mode keeps the bytes as they are, so comparisons see every difference. A file that cannot
// be opened reads as an empty string.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class LevelImportTest : public ::testing::Test {
 protected:
  // The process id in the folder's name keeps test runs at the same time apart, and leftovers
  // under the same name are cleared first. The levels folder is only named here, not created, so
  // an import has to create it.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("level-import-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "in");
    levels_ = dir_ / "data" / "levels";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The text is written under the same name each time, replacing the last one. The name the player
  // chose is passed to Import separately, so it need not match the file on disk.
  fs::path Source(const std::string& text) const {
    const fs::path file = dir_ / "in" / "chosen.json";
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  fs::path dir_;
  fs::path levels_;
};

TEST_F(LevelImportTest, AnyNameGivesAFileOfTheLevelsFolder) {
  fs::create_directories(levels_);
  std::ofstream(levels_ / "taken.json") << "{}";
  // With both "taken.json" and "taken-2.json" there, the next free name is "taken-3.json".
  std::ofstream(levels_ / "taken-2.json") << "{}";
  const struct {
    std::string name;
    // A null file stands for the overlong name, whose stem is cut to kMaxStem letters; the
    // expected text is built from that constant in the loop.
    const char* file;
  } cases[] = {
      {"02-the-guard.json", "02-the-guard.json"},
      {"My Fox Den.JSON", "My-Fox-Den.json"},
      {"../../etc/passwd", "passwd.json"},
      {"..\\..\\windows\\evil.json", "evil.json"},
      {"/", "level.json"},
      {"", "level.json"},
      {"..json", "level.json"},
      {".hidden", "hidden.json"},
      {"a\nb\x01.json", "a-b.json"},
      {"<script>.json", "script.json"},
      {std::string(200, 'a') + ".json", nullptr},
      {"taken.json", "taken-3.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // FileFor only picks a name and creates nothing: three cases in a row expect "level.json", and
    // a file left by the first would push the next to "level-2.json".
    const fs::path file = LevelImport::FileFor(c.name, levels_);
    // Whatever folders the name holds, with either kind of slash, the result must lie directly in
    // the levels folder.
    EXPECT_EQ(file.parent_path(), levels_);
    EXPECT_EQ(file.filename().string(),
              c.file != nullptr ? std::string(c.file) : std::string(LevelImport::kMaxStem, 'a') + ".json");
  }
}

TEST_F(LevelImportTest, ALevelIsKeptAsTheEditorWritesIt) {
  const fs::path campaignFile = game::Campaign::DefaultContentDir() / "levels" / "02-the-guard.json";
  const fs::path source = Source(Read(campaignFile));
  std::string problem;
  const auto first = LevelImport::Import(source, "02-the-guard.json", levels_, problem);
  ASSERT_TRUE(first.has_value()) << problem;
  EXPECT_EQ(first->file, levels_ / "02-the-guard.json");
  game::ContentErrors errors;
  const auto level = game::EditorLevelFile::Load(campaignFile, errors);
  ASSERT_TRUE(level.has_value()) << errors.ToString();
  // The kept file is compared with the editor's own writing of the level, not with the source's
  // bytes, as layout may differ between the two.
  EXPECT_EQ(Read(first->file), game::EditorLevelFile::ToText(*level));
  EXPECT_EQ(first->level.title, level->title);

  // The same file again is a level of its own: the first is left as it was.
  std::ofstream(first->file, std::ios::app) << " ";
  // The space added above makes the first file differ from what an import writes, so a second
  // import that rewrote it would be noticed here.
  const std::string kept = Read(first->file);
  const auto second = LevelImport::Import(source, "02-the-guard.json", levels_, problem);
  ASSERT_TRUE(second.has_value()) << problem;
  EXPECT_EQ(second->file, levels_ / "02-the-guard-2.json");
  EXPECT_EQ(Read(first->file), kept);
}

TEST_F(LevelImportTest, AFileThatIsNoLevelIsNamedWithItsFirstErrorAndNotKept) {
  const std::string campaign = Read(game::Campaign::DefaultContentDir() / "levels" / "02-the-guard.json");
  std::string noHero = campaign;
  // The misspelt key is as long as the real one, 8 characters with its quotes, so the text stays
  // valid JSON and fails only as a level. That is why its error is expected to start with a path,
  // "$".
  noHero.replace(noHero.find("\"heroes\""), 8, "\"heroez\"");
  const struct {
    std::string name;
    std::string text;
    const char* problem;  // what the player is told, from its start
  } cases[] = {
      {"cut.json", "{\"title\": \"Half", "cut.json: "},
      {"deep.json", std::string(5000, '['), "deep.json: "},
      {"empty.json", "", "empty.json: "},
      {"list.json", "[1, 2, 3]", "list.json: "},
      {"hero.json", noHero, "hero.json: $"},
      {"big.json", std::string(game::LevelLoader::kFileLimit.bytes + 1, ' '), "big.json: "},
      {"bad\nname.json", "nope", "bad?name.json: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_FALSE(LevelImport::Import(Source(c.text), c.name, levels_, problem).has_value());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the expected text.
    EXPECT_EQ(problem.rfind(c.problem, 0), 0u) << problem;
    EXPECT_GT(problem.size(), std::string(c.problem).size()) << "the error itself is told";
    // A missing folder and an empty one both pass. The folder is shared by all the cases, so a
    // file kept by one would also fail those after it.
    EXPECT_FALSE(fs::exists(levels_) && !fs::is_empty(levels_)) << "nothing is kept";
  }
}

}  // namespace
