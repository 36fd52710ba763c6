// The game's preference keys: defaults on a fresh installation, encodings, and saving at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/PlayerPreferences.h"
#include "tests/engine/platform/TempDirectory.h"

namespace game {
namespace {

using engine::PlayerPrefs;

class PlayerPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { PlayerPrefs::Open(file); }
  // Runs before the members are destroyed, so the store is closed while its temporary directory
  // still exists.
  void TearDown() override { PlayerPrefs::Close(); }
  // Reads the store back from disk, as the next run would: only what was saved survives.
  void Reload() { PlayerPrefs::Open(file); }

  engine::testing::TempDirectory tmp;
  // Built from tmp, so it must be declared after it: members are initialised in order of
  // declaration.
  const std::filesystem::path file = tmp / "preferences.json";
};

TEST_F(PlayerPreferencesTest, FreshInstallationDefaults) {
  // Sound is stored as a "disabled" flag, so a missing key means on, while for the flags below a
  // missing key means no.
  EXPECT_TRUE(PlayerPreferences::IsMusicEnabled());
  EXPECT_TRUE(PlayerPreferences::IsFXEnabled());
  EXPECT_FALSE(PlayerPreferences::IsShowSolution());
  EXPECT_FALSE(PlayerPreferences::IsPlayerInfoSeen());
  EXPECT_FALSE(PlayerPreferences::IsEnemyKnightInfoSeen());
  EXPECT_FALSE(PlayerPreferences::IsEnemyThiefInfoSeen());
  EXPECT_FALSE(PlayerPreferences::IsEnemyWizardInfoSeen());
  EXPECT_FALSE(PlayerPreferences::CannotWriteToPersistentDataPath());
  EXPECT_EQ(PlayerPreferences::GetInternalDataPath(), "");
  // Getters other than IsShowCharacterInfo never write.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(PlayerPreferencesTest, FirstReadOfShowCharacterInfoStoresItsDefault) {
  // This getter has a side effect: when the key is missing, it stores the default of 1 and saves
  // it.
  EXPECT_TRUE(PlayerPreferences::IsShowCharacterInfo());
  Reload();
  // The default of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPreferences::SHOW_CHARACTER_INFO, -1), 1);

  PlayerPreferences::SetShowCharacterInfo(false);
  Reload();
  EXPECT_FALSE(PlayerPreferences::IsShowCharacterInfo());
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPreferences::SHOW_CHARACTER_INFO, -1), 0);
}

// Each row calls one setter, reopens the store and reads the raw number. The sound rows are
// inverted: enabling music stores 0, disabling it stores 1.
TEST_F(PlayerPreferencesTest, EverySetterStoresItsEncodingAndSavesAtOnce) {
  struct Case {
    std::function<void()> set;
    std::string_view key;
    int stored;
  };
  // The rows share one store. Where a setter appears twice the two rows expect different numbers,
  // so the second cannot pass on the value left by the first.
  const Case cases[] = {
      {[] { PlayerPreferences::SetMusicEnabled(false); }, PlayerPreferences::MUSIC_DISABLED, 1},
      {[] { PlayerPreferences::SetMusicEnabled(true); }, PlayerPreferences::MUSIC_DISABLED, 0},
      {[] { PlayerPreferences::SetFXEnabled(false); }, PlayerPreferences::FX_DISABLED, 1},
      {[] { PlayerPreferences::SetFXEnabled(true); }, PlayerPreferences::FX_DISABLED, 0},
      {[] { PlayerPreferences::SetShowCharacterInfo(true); }, PlayerPreferences::SHOW_CHARACTER_INFO, 1},
      {[] { PlayerPreferences::SetShowSolution(true); }, PlayerPreferences::SHOW_SOLUTION, 1},
      {[] { PlayerPreferences::SetShowSolution(false); }, PlayerPreferences::SHOW_SOLUTION, 0},
      {[] { PlayerPreferences::SetCannotWriteToPersistentDataPath(true); },
       PlayerPreferences::CANNOT_WRITE_TO_PERSISTENTDATAPATH, 1},
      {[] { PlayerPreferences::SetCannotWriteToPersistentDataPath(false); },
       PlayerPreferences::CANNOT_WRITE_TO_PERSISTENTDATAPATH, 0},
      {[] { PlayerPreferences::SetPlayerInfoSeen(); }, PlayerPreferences::PLAYER_INFO, 1},
      {[] { PlayerPreferences::SetEnemyKnightInfoSeen(); }, PlayerPreferences::ENEMY_KNIGHT_INFO, 1},
      {[] { PlayerPreferences::SetEnemyThiefInfoSeen(); }, PlayerPreferences::ENEMY_THIEF_INFO, 1},
      {[] { PlayerPreferences::SetEnemyWizardInfoSeen(); }, PlayerPreferences::ENEMY_WIZARD_INFO, 1},
  };
  for (const Case& c : cases) {
    // Names the key and the expected number in a failure message, since all rows share the same
    // check.
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    c.set();
    // Must come between the setter and the check: a value that was set but not saved is lost here,
    // and the check then reads -1 or an older number.
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.stored);
  }

  // Checked apart from the table because this preference is a string. It is read both by its raw
  // key and through the getter.
  PlayerPreferences::SetInternalDataPath("/some/internal/files");
  Reload();
  EXPECT_EQ(PlayerPrefs::GetString(PlayerPreferences::INTERNAL_DATAPATH), "/some/internal/files");
  EXPECT_EQ(PlayerPreferences::GetInternalDataPath(), "/some/internal/files");
}

// Uses 2, a number the setters do not store, to pin down how each getter compares. Sound counts as
// on only for 0 and the other flags as yes only for 1, so all of them answer false here.
TEST_F(PlayerPreferencesTest, OnlyExactlyOneMeansYesWhileSoundIsOnOnlyForZero) {
  for (std::string_view key :
       {PlayerPreferences::MUSIC_DISABLED, PlayerPreferences::FX_DISABLED, PlayerPreferences::SHOW_CHARACTER_INFO,
        PlayerPreferences::SHOW_SOLUTION, PlayerPreferences::CANNOT_WRITE_TO_PERSISTENTDATAPATH,
        PlayerPreferences::PLAYER_INFO, PlayerPreferences::ENEMY_KNIGHT_INFO, PlayerPreferences::ENEMY_THIEF_INFO,
        PlayerPreferences::ENEMY_WIZARD_INFO}) {
    PlayerPrefs::SetInt(key, 2);
  }
  // A test for "not 1" would have answered true here, which is what tells the two readings of the
  // disabled flag apart.
  EXPECT_FALSE(PlayerPreferences::IsMusicEnabled());
  EXPECT_FALSE(PlayerPreferences::IsFXEnabled());
  EXPECT_FALSE(PlayerPreferences::IsShowCharacterInfo());
  // The default is stored only when the key is missing; an unexpected value is left as it is.
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPreferences::SHOW_CHARACTER_INFO), 2);  // present, so not rewritten
  EXPECT_FALSE(PlayerPreferences::IsShowSolution());
  EXPECT_FALSE(PlayerPreferences::CannotWriteToPersistentDataPath());
  EXPECT_FALSE(PlayerPreferences::IsPlayerInfoSeen());
  EXPECT_FALSE(PlayerPreferences::IsEnemyKnightInfoSeen());
  EXPECT_FALSE(PlayerPreferences::IsEnemyThiefInfoSeen());
  EXPECT_FALSE(PlayerPreferences::IsEnemyWizardInfoSeen());
}

// The count starts from a missing key, which counts as 0, so three calls give 3.
TEST_F(PlayerPreferencesTest, LevelLoadsAreCountedAndSaved) {
  for (int i = 0; i < 3; ++i) {
    PlayerPreferences::IncrementLevelLoadCount();
  }
  // Discards anything not yet on disk, so the total shows that the increments were saved without a
  // separate save call.
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPreferences::LEVEL_LOAD_COUNT), 3);
}

}  // namespace
}  // namespace game
