// Encodings and defaults of the game's preference keys over the platform's preference store.
#include "game/persistence/PlayerPreferences.h"

#include "engine/platform/PlayerPrefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Stores the value and saves at once: a setting must survive the game being killed right after.
void StoreInt(std::string_view key, int value) {
  PlayerPrefs::SetInt(key, value);
  PlayerPrefs::Save();
}

// A missing key and any stored value other than 1 both read as no, so a flag needs no separate
// presence check.
bool IsOne(std::string_view key) {
  return PlayerPrefs::GetInt(key) == 1;
}

}  // namespace

bool PlayerPreferences::IsMusicEnabled() {
  return PlayerPrefs::GetInt(MUSIC_DISABLED) == 0;
}
void PlayerPreferences::SetMusicEnabled(bool enabled) {
  // The value is inverted because the key means disabled: enabling music stores 0 and disabling it
  // stores 1, which is what IsMusicEnabled tests for.
  StoreInt(MUSIC_DISABLED, enabled ? 0 : 1);
}

bool PlayerPreferences::IsFXEnabled() {
  return PlayerPrefs::GetInt(FX_DISABLED) == 0;
}
void PlayerPreferences::SetFXEnabled(bool enabled) {
  StoreInt(FX_DISABLED, enabled ? 0 : 1);
}

bool PlayerPreferences::IsShowCharacterInfo() {
  // HasKey tells a setting that was never stored from a stored 0. Without it the panels would
  // start switched off, since IsOne reads a missing key as no.
  if (!PlayerPrefs::HasKey(SHOW_CHARACTER_INFO)) {
    // This getter can therefore write: the default goes through the setter, is saved at once, and
    // the read below then finds 1.
    SetShowCharacterInfo(true);
  }
  return IsOne(SHOW_CHARACTER_INFO);
}
void PlayerPreferences::SetShowCharacterInfo(bool show) {
  StoreInt(SHOW_CHARACTER_INFO, show ? 1 : 0);
}

bool PlayerPreferences::IsShowIntentions() {
  return IsOne(SHOW_INTENTIONS);
}
void PlayerPreferences::SetShowIntentions(bool show) {
  StoreInt(SHOW_INTENTIONS, show ? 1 : 0);
}

bool PlayerPreferences::IsShowSolution() {
  return IsOne(SHOW_SOLUTION);
}
void PlayerPreferences::SetShowSolution(bool show) {
  StoreInt(SHOW_SOLUTION, show ? 1 : 0);
}

void PlayerPreferences::IncrementLevelLoadCount() {
  // Reads, adds one and stores, so a count of 4 becomes 5 and is on disk before the call returns.
  StoreInt(LEVEL_LOAD_COUNT, PlayerPrefs::GetInt(LEVEL_LOAD_COUNT) + 1);
}

bool PlayerPreferences::CannotWriteToPersistentDataPath() {
  return IsOne(CANNOT_WRITE_TO_PERSISTENTDATAPATH);
}
void PlayerPreferences::SetCannotWriteToPersistentDataPath(bool cantWrite) {
  // This flag and the internal directory are separate keys, each saved by its own call; setting
  // one does not touch the other.
  StoreInt(CANNOT_WRITE_TO_PERSISTENTDATAPATH, cantWrite ? 1 : 0);
}

std::string PlayerPreferences::GetInternalDataPath() {
  return PlayerPrefs::GetString(INTERNAL_DATAPATH);
}
void PlayerPreferences::SetInternalDataPath(const std::string& path) {
  // Text cannot go through StoreInt, so this setter repeats its store-then-save order itself.
  PlayerPrefs::SetString(INTERNAL_DATAPATH, path);
  PlayerPrefs::Save();
}

bool PlayerPreferences::IsPlayerInfoSeen() {
  return IsOne(PLAYER_INFO);
}
void PlayerPreferences::SetPlayerInfoSeen() {
  // The seen flags have no parameter: once set, nothing in this class sets them back to 0.
  StoreInt(PLAYER_INFO, 1);
}
bool PlayerPreferences::IsEnemyKnightInfoSeen() {
  return IsOne(ENEMY_KNIGHT_INFO);
}
void PlayerPreferences::SetEnemyKnightInfoSeen() {
  StoreInt(ENEMY_KNIGHT_INFO, 1);
}
bool PlayerPreferences::IsEnemyThiefInfoSeen() {
  return IsOne(ENEMY_THIEF_INFO);
}
void PlayerPreferences::SetEnemyThiefInfoSeen() {
  StoreInt(ENEMY_THIEF_INFO, 1);
}
bool PlayerPreferences::IsEnemyWizardInfoSeen() {
  return IsOne(ENEMY_WIZARD_INFO);
}
void PlayerPreferences::SetEnemyWizardInfoSeen() {
  StoreInt(ENEMY_WIZARD_INFO, 1);
}

}  // namespace game
