// The preference store's file: atomic saves that survive a crash, read-back, and damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

using testing::EntriesStartingWith;
using testing::ReadFileText;
using testing::TempDirectory;
using testing::WriteFileText;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    AtomicFile::SetFaultForTests(AtomicFile::FaultForTests::None);
    PlayerPrefs::Close();
  }
  TempDirectory tmp;
  const std::filesystem::path file = tmp / "preferences.json";
};

TEST_F(PlayerPrefsTest, SavedValuesReadBackInTheNextRun) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("count", -7);
  PlayerPrefs::SetString("path", "/data/\"quoted\" \xC3\xA9t\xC3\xA9");
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("count"));
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("count"), -7);
  EXPECT_EQ(PlayerPrefs::GetString("path"), "/data/\"quoted\" \xC3\xA9t\xC3\xA9");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
  // A key of the other type answers the default.
  EXPECT_EQ(PlayerPrefs::GetInt("path", 42), 42);
  EXPECT_EQ(PlayerPrefs::GetString("count", "none"), "none");
  // Setting a key of the other type replaces it.
  PlayerPrefs::SetString("count", "now text");
  EXPECT_EQ(PlayerPrefs::GetInt("count", 5), 5);

  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Open(file);
  EXPECT_FALSE(PlayerPrefs::HasKey("path"));
}

// A save that would write what the file already holds leaves it alone (a scene start that sets a value
// to what it was costs no disk flush), but a changed value, or a file gone or cut short meanwhile, is
// written again.
TEST_F(PlayerPrefsTest, ASaveOfUnchangedValuesLeavesTheFileAloneButAMissingOrChangedFileIsWritten) {
  const auto inode = [this] {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_ino;
  };
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("SHOW_SOLUTION", 0);
  ASSERT_TRUE(PlayerPrefs::Save());
  const auto first = inode();
  PlayerPrefs::SetInt("SHOW_SOLUTION", 0);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(inode(), first);

  // The same after the next run opens the file.
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("SHOW_SOLUTION", 0);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(inode(), first);

  PlayerPrefs::SetInt("SHOW_SOLUTION", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(inode(), first);
  EXPECT_NE(ReadFileText(file).find("\"SHOW_SOLUTION\": 1"), std::string::npos);

  std::filesystem::remove(file);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_NE(ReadFileText(file).find("\"SHOW_SOLUTION\": 1"), std::string::npos);
  WriteFileText(file, "{");
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Close();
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("SHOW_SOLUTION", 7), 1);
}

TEST_F(PlayerPrefsTest, MissingFileIsAnEmptyStoreWithoutComplaint) {
  LogCapture log;
  PlayerPrefs::Open(file);
  EXPECT_FALSE(PlayerPrefs::HasKey("anything"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PlayerPrefsTest, CrashBeforeRenameLeavesThePreviousFileIntact) {
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("level", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = ReadFileText(file);

  PlayerPrefs::SetInt("level", 2);
  AtomicFile::SetFaultForTests(AtomicFile::FaultForTests::CrashBeforeRename);
  EXPECT_FALSE(PlayerPrefs::Save());
  AtomicFile::SetFaultForTests(AtomicFile::FaultForTests::None);

  EXPECT_EQ(ReadFileText(file), before);
  EXPECT_TRUE(std::filesystem::exists(tmp / "preferences.json.tmp"));  // what a killed process leaves
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);

  // The leftover temporary file does not get in the way of the next save.
  PlayerPrefs::SetInt("level", 3);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(std::filesystem::exists(tmp / "preferences.json.tmp"));
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  // Deep enough to overflow the stack of a parser or copy that recursed.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string nestedValue = "{\"level\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  const std::string damaged[] = {
      deep,
      nestedValue,
      "{\"level\": 1e400}",  // too large for a double
      "{\"level\": 3",      // cut short
      "",                   // empty
      "[1, 2]",             // not an object
      "{\"level\": true}",  // neither integer nor text
      "{\"level\": 1.5}",
      "{\"level\": 4294967296}",  // beyond a 32-bit integer
      "{\"level\": {\"nested\": 1}}",
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text.substr(0, 40));
    TempDirectory dir;
    const auto damagedFile = dir / "preferences.json";
    WriteFileText(damagedFile, text);

    LogCapture log;
    PlayerPrefs::Open(damagedFile);
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_FALSE(std::filesystem::exists(damagedFile));
    const auto aside = EntriesStartingWith(dir.path(), "preferences.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadFileText(aside[0]), text);

    // The store works on and its next save writes a sound file in place.
    PlayerPrefs::SetInt("level", 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(damagedFile);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
  }
}

TEST_F(PlayerPrefsTest, WorksInMemoryWhenNeverOpened) {
  PlayerPrefs::SetInt("speed", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("speed"), 2);
  EXPECT_FALSE(PlayerPrefs::Save());
}

TEST(AtomicFileTest, FailedRenameKeepsTheTargetAndRemovesTheTemporaryFile) {
  TempDirectory tmp;
  // A directory in the target's place makes the final rename fail after the temporary file was written.
  std::filesystem::create_directory(tmp / "target");
  WriteFileText(tmp / "target" / "inside", "kept");
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  std::string error;
  EXPECT_FALSE(AtomicFile::Write(tmp / "target", bytes, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(ReadFileText(tmp / "target" / "inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(tmp / "target.tmp"));

  // A directory that does not exist: nothing is created.
  EXPECT_FALSE(AtomicFile::Write(tmp / "missing" / "file", bytes, &error));
  EXPECT_FALSE(std::filesystem::exists(tmp / "missing"));
}

TEST(AtomicFileTest, MoveAsideNeverOverwritesAnEarlierCopy) {
  TempDirectory tmp;
  WriteFileText(tmp / "f", "first");
  const auto first = AtomicFile::MoveAside(tmp / "f");
  WriteFileText(tmp / "f", "second");
  const auto second = AtomicFile::MoveAside(tmp / "f");
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(ReadFileText(*first), "first");
  EXPECT_EQ(ReadFileText(*second), "second");
  EXPECT_FALSE(AtomicFile::MoveAside(tmp / "f"));
}

}  // namespace
}  // namespace engine
