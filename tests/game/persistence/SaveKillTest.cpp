// A game killed at any moment while it clears levels leaves a save file that decrypts and holds at least
// the progress it had before.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "tests/game/persistence/SaveFileFixture.h"

namespace game {
namespace {

using engine::testing::EntriesStartingWith;
using testing::ReadRecord;
using testing::SaveFileTest;

// The child: a run of the game that clears one level after another, starting each run afresh from the
// file (as the next start of the game would), until it is killed.
[[noreturn]] void ClearLevelsUntilKilled(const std::filesystem::path& dataDir, const std::filesystem::path& prefs) {
  engine::Log::SetStderrEnabled(false);
  engine::Application::SetDataDirectory(dataDir);
  for (;;) {
    engine::PlayerPrefs::Open(prefs);
    PlayerDataSaveLoad::ResetInstanceForTests();
    PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
    for (int i = 0; i < 3; ++i) {
      const int next = save.GetLastClearedLevelBuildIndex() % 400 + 1;
      save.SetClearedLevel(next);
      engine::PlayerPrefs::SetInt("LEVEL_LOAD_COUNT", next);
      engine::PlayerPrefs::Save();
    }
  }
}

TEST_F(SaveFileTest, KilledWhileSavingTheProgressSurvives) {
  constexpr int kKills = 150;
  std::mt19937 random(20261223);
  std::uniform_int_distribution<int> microseconds(0, 40000);
  int progress = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ClearLevelsUntilKilled(dataDir, prefsFile);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

    SCOPED_TRACE("kill " + std::to_string(kill));
    if (progress > 0 || std::filesystem::exists(saveFile)) {
      const auto record = ReadRecord(saveFile);
      ASSERT_TRUE(record) << "the save file does not decrypt to a record";
      const int last = record->integers[PlayerData::int_LastClearedLevelBuildIndex];
      // The child wraps from level 400 to 1 again; below that, progress never goes back.
      if (progress < 400) {
        ASSERT_GE(last, progress);
      }
      progress = last;
    }
    // Nothing the child read was ever damaged, and the preferences stay readable too.
    ASSERT_TRUE(EntriesStartingWith(dataDir, "PlayerData.corrupt-").empty());
    engine::LogCapture log;
    engine::PlayerPrefs::Open(prefsFile);
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  }
  // The kills landed among saves, not before the first one.
  EXPECT_GT(progress, 0);
}

}  // namespace
}  // namespace game
