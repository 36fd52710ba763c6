// Progress across runs: cleared levels, the save file's place, the switch to the internal directory, the rating hook.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/persistence/RatePromptHook.h"
#include "tests/game/persistence/SaveFileFixture.h"

namespace game {

// Gives the tests a direct way to EncryptStringToFile(), so they can pass a text that
// SetClearedLevel() would not produce.
struct PlayerDataSaveLoadTestAccess {
  static bool EncryptStringToFile(const std::string& text) {
    return PlayerDataSaveLoad::Instance().EncryptStringToFile(text);
  }
};

namespace {

using engine::AndroidBridge;
using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using testing::ReadBytes;
using testing::ReadRecord;
using testing::SaveFileTest;

TEST_F(SaveFileTest, FirstRunHasNoProgressAndWritesNothingUntilALevelIsCleared) {
  // Capturing starts before the first Instance() call, so a message logged while the missing file
  // is being looked up would be noticed.
  LogCapture log;
  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 0);
  for (int n = 1; n <= 400; ++n) {
    ASSERT_FALSE(save.IsLevelCleared(n)) << n;
  }
  EXPECT_TRUE(log.entries().empty());
  // is_empty() throws for a missing path, so this also requires the data directory itself to
  // exist.
  EXPECT_TRUE(std::filesystem::is_empty(dataDir));
}

TEST_F(SaveFileTest, ReplayingAnEarlierLevelKeepsTheHighestAndEveryClearIsWritten) {
  PlayerDataSaveLoad::Instance().SetClearedLevel(5);
  const auto afterFive = ReadBytes(saveFile);
  ASSERT_TRUE(PlayerDataSaveLoad::Instance().SetClearedLevel(3));
  // The highest level stays 5, but level 3 is now marked as cleared, so the file has to change.
  EXPECT_NE(ReadBytes(saveFile), afterFive);

  // Drops the manager's memory, so the answers below can only come from the file.
  Restart();
  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 5);
  EXPECT_TRUE(save.IsLevelCleared(3));
  EXPECT_FALSE(save.IsLevelCleared(4));
  EXPECT_TRUE(save.IsLevelCleared(5));

  // Clearing the same level again still rewrites the whole record.
  std::filesystem::remove(saveFile);
  // The file was just removed, so its return proves a write even though the progress did not
  // change.
  ASSERT_TRUE(save.SetClearedLevel(5));
  EXPECT_TRUE(ReadRecord(saveFile));
}

// The separator is added only when the directory does not already end in one.
TEST(PlayerDataSaveLoadPath, FileLandsInsideTheDirectoryWhateverItsLastCharacter) {
  EXPECT_EQ(PlayerDataSaveLoad::SaveFilePath("/x/data/"), "/x/data/PlayerData");
  EXPECT_EQ(PlayerDataSaveLoad::SaveFilePath("/x/files"), "/x/files/PlayerData");
}

TEST_F(SaveFileTest, TheSaveFileIsNamedPlayerDataInsideTheDataDirectory) {
  PlayerDataSaveLoad::Instance().SetClearedLevel(1);
  EXPECT_TRUE(std::filesystem::is_regular_file(dataDir / "PlayerData"));
  // On Linux a backslash is an ordinary character in a file name. Joining with one would create an
  // oddly named file inside the directory, or beside it as in the next check.
  EXPECT_FALSE(std::filesystem::exists(dataDir / "\\PlayerData"));
  EXPECT_FALSE(std::filesystem::exists(tmp / "data\\PlayerData"));
  // No temporary file may remain once the save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(dataDir / "PlayerData.tmp"));
}

// The persistent directory lies below a regular file, so nothing can be created there (not even as root).
class UnwritableDataDirectoryTest : public SaveFileTest {
 protected:
  // Replaces the base SetUp() instead of extending it, so the preference store and the manager are
  // prepared here again. The inherited TearDown() still applies.
  void SetUp() override {
    engine::testing::WriteFileText(tmp / "blocker", "a file, not a directory");
    engine::Application::SetDataDirectory(tmp / "blocker" / "data");
    PlayerPrefs::Open(prefsFile);
    PlayerDataSaveLoad::ResetInstanceForTests();
  }
  // Only a path at this point; a test that needs a writable internal directory creates it first.
  const std::filesystem::path internalDir = tmp / "internal";
};

TEST_F(UnwritableDataDirectoryTest, FailedWriteSwitchesToTheInternalDirectoryForThisAndLaterRuns) {
  std::filesystem::create_directory(internalDir);
  // The callback refers to a member of the fixture and remains installed until it is replaced or
  // TearDown() clears it, which happens before the members are destroyed.
  AndroidBridge::SetFilesDirAnswerForTests([&] { return AndroidBridge::Answer{true, internalDir.string(), {}}; });

  LogCapture log;
  // True although the first write failed: the result tells whether the record was stored in the
  // end, here by the second write to the internal directory.
  ASSERT_TRUE(PlayerDataSaveLoad::Instance().SetClearedLevel(2));
  EXPECT_TRUE(log.ContainsSubstring("Couldn't write the file to " + engine::Application::persistentDataPath()));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Got internal path: " + internalDir.string()));
  EXPECT_TRUE(ReadRecord(internalDir / "PlayerData"));

  // Reopens the preference store, so the two values below are read from disk and not from the
  // memory of the first run.
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPreferences::CANNOT_WRITE_TO_PERSISTENTDATAPATH), 1);
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPreferences::INTERNAL_DATAPATH), internalDir.string());
  // The next run reads from there and keeps writing there without asking the bridge again.
  AndroidBridge::SetFilesDirAnswerForTests([] { return AndroidBridge::Answer{false, std::nullopt, "not asked"}; });
  // The log still holds the first run's failed write, which would spoil the check for its absence
  // below.
  log.Clear();
  // Fetched anew because Restart() reset the instance.
  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  EXPECT_TRUE(save.IsLevelCleared(2));
  EXPECT_EQ(save.GetLastClearedLevelBuildIndex(), 2);
  ASSERT_TRUE(save.SetClearedLevel(3));
  EXPECT_FALSE(log.ContainsSubstring("Couldn't write"));
  // Level n occupies bit n - 1 of the first byte: level 2 gives 0x02 and level 3 gives 0x04,
  // together 0x06.
  EXPECT_TRUE(ReadRecord(internalDir / "PlayerData")->bytes[0] == 0x06);
}

TEST_F(UnwritableDataDirectoryTest, BridgeFailureKeepsThePersistentDirectoryAndReportsTheLostSave) {
  // The desktop bridge cannot create its internal directory below the blocking file either.
  LogCapture log;
  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  EXPECT_FALSE(save.SetClearedLevel(4));
  EXPECT_TRUE(log.ContainsSubstring("Could not create the internal files directory"));
  EXPECT_GE(log.Count(LogLevel::Error), 2u);
  EXPECT_FALSE(PlayerPreferences::CannotWriteToPersistentDataPath());
  EXPECT_EQ(PlayerPreferences::GetInternalDataPath(), "");
  // The progress is not lost for this run, and the next save tries again.
  EXPECT_TRUE(save.IsLevelCleared(4));
  std::filesystem::create_directory(internalDir);
  AndroidBridge::SetFilesDirAnswerForTests([&] { return AndroidBridge::Answer{true, internalDir.string(), {}}; });
  ASSERT_TRUE(save.SetClearedLevel(5));
  // Level 4 gives 0x08 and level 5 gives 0x10, together 0x18. The level whose save failed was kept
  // in memory and written along with the next one.
  EXPECT_EQ(ReadRecord(internalDir / "PlayerData")->bytes[0], 0x18);
}

TEST_F(UnwritableDataDirectoryTest, FailedSecondWriteReachesTheCaller) {
  AndroidBridge::SetFilesDirAnswerForTests([&] {
    // This answer lies below the blocking file too, so the bridge succeeds but the second write
    // fails like the first.
    return AndroidBridge::Answer{true, (tmp / "blocker" / "files").string(), {}};
  });
  LogCapture log;
  EXPECT_FALSE(PlayerDataSaveLoad::Instance().SetClearedLevel(1));
  EXPECT_TRUE(log.ContainsSubstring("Couldn't write the file to " + (tmp / "blocker" / "files").string()));
  // The switch is recorded only once the internal directory holds the record.
  EXPECT_FALSE(PlayerPreferences::CannotWriteToPersistentDataPath());
  EXPECT_EQ(PlayerPreferences::GetInternalDataPath(), "");
}

TEST_F(UnwritableDataDirectoryTest, BridgeWithoutAnAnswerUsesTheFallbackDirectory) {
  const std::string fallback(PlayerDataSaveLoad::kFallbackInternalPath);
  // The test depends on the fallback directory being absent. Where it does exist, as it may on a
  // device, the write could succeed and leave a file outside the temporary directory.
  if (std::filesystem::exists(fallback)) {
    GTEST_SKIP() << fallback << " exists on this machine; the test must not write there";
  }
  // The call succeeds but carries no path. Unlike a failed call, this leads to the fallback
  // directory.
  AndroidBridge::SetFilesDirAnswerForTests([] { return AndroidBridge::Answer{true, std::nullopt, {}}; });
  LogCapture log;
  EXPECT_FALSE(PlayerDataSaveLoad::Instance().SetClearedLevel(1));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Using fallback path"));
  EXPECT_TRUE(log.ContainsSubstring("Couldn't write the file to /data/data/com.tarnel.brackenmarches/files"));
  // The write there failed too (no such directory here), so the switch is not recorded.
  EXPECT_EQ(PlayerPreferences::GetInternalDataPath(), "");
}

TEST_F(SaveFileTest, EmptyTextIsRefusedAndNothingIsWritten) {
  try {
    PlayerDataSaveLoadTestAccess::EncryptStringToFile("");
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no error for an empty text";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "plainText");
  }
  // The refusal comes before the file is created, so not even an empty one is left behind.
  EXPECT_FALSE(std::filesystem::exists(saveFile));
}

// Stands in for the rating panel: registered for exactly as long as it lives, it notes the delay
// of each request. Copying is deleted because the registration belongs to this one object's
// address.
class RecordingPrompt : public RatePromptHook {
 public:
  RecordingPrompt() { Register(this); }
  ~RecordingPrompt() override { Unregister(this); }
  RecordingPrompt(const RecordingPrompt&) = delete;
  RecordingPrompt& operator=(const RecordingPrompt&) = delete;
  // The lowest level that prompts: 9 stays silent, 10 and above ask.
  int minLevelForPrompt() const override { return 10; }
  void OpenPanel(float delaySeconds) override { delays.push_back(delaySeconds); }
  std::vector<float> delays;
};

TEST_F(SaveFileTest, ClearingALevelFromTheThresholdOnOffersTheRatingQuestionAfterTwoSeconds) {
  PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  save.SetClearedLevel(10);  // no manager in this run: nothing to call
  {
    // The block bounds the prompt's lifetime, so its destructor has unregistered it before the
    // last check.
    RecordingPrompt prompt;
    save.SetClearedLevel(9);
    EXPECT_TRUE(prompt.delays.empty());
    // Level 10 was already cleared above, so a repeated clear asks again; with level 12 that makes
    // two requests.
    save.SetClearedLevel(10);
    save.SetClearedLevel(12);
    EXPECT_EQ(prompt.delays, (std::vector<float>{2.0f, 2.0f}));
  }
  EXPECT_EQ(RatePromptHook::Instance(), nullptr);
}

}  // namespace
}  // namespace game
