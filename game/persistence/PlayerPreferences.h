// The game's settings and one-time flags: the only place that spells their preference keys.
#pragma once

#include <string>
#include <string_view>

namespace game {

// Every setter saves the preference store at once, so a setting survives the game being killed right after.
// The sound toggles store "disabled" so that an absent key means on; every other flag stores 1 for yes and
// is true only for exactly 1.
class PlayerPreferences {
 public:
  static constexpr std::string_view MUSIC_DISABLED = "MUSIC_DISABLED";
  static constexpr std::string_view FX_DISABLED = "FX_DISABLED";
  static constexpr std::string_view SHOW_CHARACTER_INFO = "SHOW_CHARACTER_INFO";
  static constexpr std::string_view SHOW_SOLUTION = "SHOW_SOLUTION";
  static constexpr std::string_view LEVEL_LOAD_COUNT = "LEVEL_LOAD_COUNT";
  static constexpr std::string_view CANNOT_WRITE_TO_PERSISTENTDATAPATH = "CANNOT_WRITE_TO_PERSISTENTDATAPATH";
  static constexpr std::string_view INTERNAL_DATAPATH = "INTERNAL_DATAPATH";
  static constexpr std::string_view PLAYER_INFO = "PLAYER_INFO";
  static constexpr std::string_view ENEMY_KNIGHT_INFO = "ENEMY_KNIGHT_INFO";
  static constexpr std::string_view ENEMY_THIEF_INFO = "ENEMY_THIEF_INFO";
  static constexpr std::string_view ENEMY_WIZARD_INFO = "ENEMY_WIZARD_INFO";
  static constexpr std::string_view SHOW_INTENTIONS = "SHOW_INTENTIONS";

  static bool IsMusicEnabled();
  static void SetMusicEnabled(bool enabled);
  static bool IsFXEnabled();
  static void SetFXEnabled(bool enabled);

  // Character information panels open by themselves unless the player turned them off; the first read on a
  // fresh installation stores that default.
  static bool IsShowCharacterInfo();
  static void SetShowCharacterInfo(bool show);

  // Whether the next start of a level shows its solution.
  // The arrows showing each enemy's next step; off until the player switches them on.
  static bool IsShowIntentions();
  static void SetShowIntentions(bool show);
  static bool IsShowSolution();
  static void SetShowSolution(bool show);

  // Counts every load of a level (scene index 1 or more); the main menu does not count.
  static void IncrementLevelLoadCount();

  // The save file's directory choice: once a write to the persistent directory failed, the save lives in
  // the internal directory stored here, for this run and every later one.
  static bool CannotWriteToPersistentDataPath();
  static void SetCannotWriteToPersistentDataPath(bool cantWrite);
  static std::string GetInternalDataPath();
  static void SetInternalDataPath(const std::string& path);

  // Whether each character information panel has been shown once.
  static bool IsPlayerInfoSeen();
  static void SetPlayerInfoSeen();
  static bool IsEnemyKnightInfoSeen();
  static void SetEnemyKnightInfoSeen();
  static bool IsEnemyThiefInfoSeen();
  static void SetEnemyThiefInfoSeen();
  static bool IsEnemyWizardInfoSeen();
  static void SetEnemyWizardInfoSeen();
};

}  // namespace game
