// What the disk can do to the save file: something other than a file in its place, read errors, a huge
// file, and failed writes; none of them may stop the game or cost the player progress.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"
#include "game/persistence/PlayerPreferences.h"
#include "tests/engine/platform/FifoGuard.h"
#include "tests/game/persistence/SaveFileFixture.h"

namespace game {
namespace {

using engine::AndroidBridge;
using engine::LogCapture;
using engine::PlayerPrefs;
using engine::testing::EntriesStartingWith;
using engine::testing::WriteFileText;
using testing::ReadRecord;
using testing::SaveFileTest;
using testing::WriteRecord;

PlayerData Cleared(std::initializer_list<int> levels) {
  PlayerData record;
  record.bools[PlayerData::bool_SaveEachLevelClearedStatusPatchApplied] = true;
  for (int n : levels) {
    record.integers[PlayerData::int_LastClearedLevelBuildIndex] =
        std::max(record.integers[PlayerData::int_LastClearedLevelBuildIndex], n);
    record.bytes[static_cast<std::size_t>((n - 1) / 8)] |= static_cast<std::uint8_t>(1u << ((n - 1) % 8));
  }
  return record;
}

TEST_F(SaveFileTest, WhatCannotBeReadIsSetAsideAndTheNextClearIsSaved) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"a directory", [](const auto& p) { std::filesystem::create_directories(p / "inside"); }, "not a regular file"},
      {"a FIFO without writer", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"a disk error",
       [](const auto& p) {
         WriteRecord(p, Cleared({1, 2}));
         engine::RegularFile::SetReadFailureForTests(true);
       },
       "Input/output error"},
      {"three sparse gigabytes",
       [](const auto& p) {
         const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT, 0644);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
         ::close(fd);
       },
       "more than the 65536 expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TempDirectory dir;
    const auto file = dir / "PlayerData";
    c.make(file);
    engine::testing::RunsWithoutBlockingOn({file}, [&] {
      SCOPED_TRACE(c.name);
      engine::Application::SetDataDirectory(dir.path());
      PlayerDataSaveLoad::ResetInstanceForTests();
      LogCapture log;
      PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
      engine::RegularFile::SetReadFailureForTests(false);
      EXPECT_TRUE(log.ContainsSubstring("Couldn't read the save file " + file.string()));
      EXPECT_TRUE(log.ContainsSubstring(c.reason));
      EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 0);
      // Kept for examination, and replaced at once by a fresh record.
      EXPECT_EQ(EntriesStartingWith(dir.path(), "PlayerData.corrupt-").size(), 1u);
      ASSERT_TRUE(ReadRecord(file));

      ASSERT_TRUE(save.SetClearedLevel(3));
      EXPECT_EQ(ReadRecord(file)->bytes[0], 0x04);
      PlayerDataSaveLoad::ResetInstanceForTests();
    });
  }
}

// The data directory turns unwritable for one save (a full disk, say) and the internal directory too.
TEST_F(SaveFileTest, OneFailedSaveNeverHidesTheRecordThatIsThere) {
  for (int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(PlayerDataSaveLoad::Instance().SetClearedLevel(n));
  }
  const auto keptAway = tmp / "data-away";
  std::filesystem::rename(dataDir, keptAway);
  WriteFileText(dataDir, "a file where the directory was");
  WriteFileText(tmp / "blocker", "a file, not a directory");
  AndroidBridge::SetFilesDirAnswerForTests([&] { return AndroidBridge::Answer{true, (tmp / "blocker" / "files").string(), {}}; });

  EXPECT_FALSE(PlayerDataSaveLoad::Instance().SetClearedLevel(5));
  // No internal file was written, so nothing switched.
  EXPECT_FALSE(PlayerPreferences::CannotWriteToPersistentDataPath());
  EXPECT_EQ(PlayerPreferences::GetInternalDataPath(), "");

  std::filesystem::remove(dataDir);
  std::filesystem::rename(keptAway, dataDir);
  Restart();
  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 4);
  for (int n = 1; n <= 4; ++n) {
    EXPECT_TRUE(save.IsLevelCleared(n)) << n;
  }
}

TEST_F(SaveFileTest, WithARecordInBothDirectoriesTheOneWithMoreProgressIsLoaded) {
  const auto internalDir = tmp / "internal";
  std::filesystem::create_directories(internalDir);
  struct Case {
    const char* name;
    PlayerData persistent;
    PlayerData internal;
    int last;
    std::uint8_t bits;
  };
  const Case cases[] = {
      {"the data directory's is further", Cleared({1, 2, 3, 4}), Cleared({1}), 4, 0x0F},
      {"the internal one is further", Cleared({1, 2}), Cleared({1, 2, 3, 4, 5}), 5, 0x1F},
      {"same highest level, more cleared inside", Cleared({3}), Cleared({1, 2, 3}), 3, 0x07},
      {"same highest level, more cleared outside", Cleared({1, 2, 3}), Cleared({3}), 3, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecord(saveFile, c.persistent);
    WriteRecord(internalDir / "PlayerData", c.internal);
    PlayerPreferences::SetCannotWriteToPersistentDataPath(true);
    PlayerPreferences::SetInternalDataPath(internalDir.string());
    Restart();
    PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
    EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), c.last);
    // Saving goes on in the internal directory, with the better record.
    ASSERT_TRUE(save.SetClearedLevel(c.last));
    EXPECT_EQ(ReadRecord(internalDir / "PlayerData")->bytes[0], c.bits);
  }
}

// The record went to the internal directory but the preference that says so was not kept: the next run
// still finds it, and so does every run after the trap is gone.
TEST_F(SaveFileTest, ARecordInTheInternalDirectoryIsFoundWhateverThePreferencesSay) {
  const auto internalSave = dataDir / "internal" / "PlayerData";
  const std::filesystem::path prefsTemp = prefsFile.string() + ".tmp";
  struct Case {
    const char* name;
    bool blockPreferenceWrite;  // the switch to the internal directory is never written down
    bool deletePreferences;     // it was written, and the player deleted preferences.json
  };
  const Case cases[] = {
      {"the preferences could not be written either", true, false},
      {"the preferences were deleted", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dataDir);
    std::filesystem::remove(prefsFile);
    std::filesystem::create_directories(dataDir / "PlayerData.tmp" / "inside");
    if (c.blockPreferenceWrite) {
      std::filesystem::create_directories(prefsTemp / "inside");
    }
    Restart();
    ASSERT_TRUE(PlayerDataSaveLoad::Instance().SetClearedLevel(1));
    ASSERT_TRUE(ReadRecord(internalSave));
    if (c.deletePreferences) {
      std::filesystem::remove(prefsFile);
    }

    Restart();
    EXPECT_EQ(PlayerDataSaveLoad::Instance().GetLastClearedLevelBuildIndex(), 1);
    EXPECT_TRUE(PlayerDataSaveLoad::Instance().IsLevelCleared(1));

    // The traps are gone: the saves go to the data directory again, with everything found inside.
    std::filesystem::remove_all(dataDir / "PlayerData.tmp");
    std::filesystem::remove_all(prefsTemp);
    Restart();
    EXPECT_EQ(PlayerDataSaveLoad::Instance().GetLastClearedLevelBuildIndex(), 1);
    ASSERT_TRUE(PlayerDataSaveLoad::Instance().SetClearedLevel(2));
    Restart();
    EXPECT_EQ(PlayerDataSaveLoad::Instance().GetLastClearedLevelBuildIndex(), 2);
    EXPECT_TRUE(PlayerDataSaveLoad::Instance().IsLevelCleared(1));
  }
}

// FIFOs at both temporary names: each write is refused at once and said, and the progress stays in memory.
TEST_F(SaveFileTest, AFifoAtATemporaryNameIsRefusedInsteadOfWaitedOn) {
  const auto internalDir = dataDir / "internal";
  std::filesystem::create_directories(internalDir);
  const std::vector<std::filesystem::path> fifos{dataDir / "PlayerData.tmp", internalDir / "PlayerData.tmp"};
  for (const auto& fifo : fifos) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  }
  engine::testing::RunsWithoutBlockingOn(fifos, [&] {
    engine::Application::SetDataDirectory(dataDir);
    PlayerPrefs::Open(prefsFile);
    PlayerDataSaveLoad::ResetInstanceForTests();
    LogCapture log;
    PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
    EXPECT_FALSE(save.SetClearedLevel(1));
    for (const auto& fifo : fifos) {
      EXPECT_TRUE(log.ContainsSubstring(fifo.string() + " is not a regular file")) << fifo;
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't write the file to " + internalDir.string() + ": " +
                                                          "Could not create the temporary file: " +
                                                          fifos[1].string() + " is not a regular file"));
    EXPECT_TRUE(save.IsLevelCleared(1));
    PlayerDataSaveLoad::ResetInstanceForTests();
    PlayerPrefs::Close();
  });
  EXPECT_FALSE(std::filesystem::exists(saveFile));
}

}  // namespace
}  // namespace game
