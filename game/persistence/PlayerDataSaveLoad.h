// Owner of the encrypted save file: the cleared levels and the highest cleared scene index.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/persistence/PlayerData.h"

namespace game {

// One per thread that plays levels (the game's main thread, and each of the solver's worlds with its own
// data directory), created at first use (reading the save file then) and kept to the end of the run. The file is rewritten whole after every change of the record.
class PlayerDataSaveLoad {
 public:
  static constexpr std::string_view PlayerDataFileName = "PlayerData";
  // Used when the Android side reports no internal files directory.
  static constexpr std::string_view kFallbackInternalPath = "/data/data/com.tarnel.brackenmarches/files";
  // A record is under 2 KB; anything much larger is no save file and is set aside unread.
  static constexpr std::uintmax_t kMaxSaveFileBytes = 64 * 1024;

  static PlayerDataSaveLoad& Instance();
  // Test seam: forgets the manager, so the next Instance() reads the save file again as a new run would.
  static void ResetInstanceForTests();

  // Records the level as cleared (the highest index never goes down), rewrites the save file and offers the
  // rating question from this level on. Returns false when the record could be written nowhere (logged as
  // an error); the progress then stays in memory and the next save writes it.
  bool SetClearedLevel(int clearedLevelBuildIndex);
  int GetLastClearedLevelBuildIndex() const;
  // For scene indexes 1 to 400; any other index is not cleared.
  bool IsLevelCleared(int levelBuildIndex) const;

  // The save file's path inside the directory text. Where the platform's separator is '\' this is the text
  // followed directly by "\PlayerData"; elsewhere a backslash is an ordinary file-name character, so the
  // platform separator joins them instead (only when the text does not already end with it) and the file
  // lands inside the directory.
  static std::string SaveFilePath(const std::string& directory);

  PlayerDataSaveLoad(const PlayerDataSaveLoad&) = delete;
  PlayerDataSaveLoad& operator=(const PlayerDataSaveLoad&) = delete;
  ~PlayerDataSaveLoad();

 private:
  friend struct PlayerDataSaveLoadTestAccess;

  PlayerDataSaveLoad();

  void SaveClearedLevelInfo(int clearedLevelBuildIndex);
  void ApplySaveEachLevelClearedStatusPatch();
  bool SavePlayerData();
  // The record in the file at path, or nothing when it cannot be read, decrypted or parsed (logged, and the
  // file is moved aside).
  std::optional<PlayerData> LoadPlayerData(const std::string& path);
  // The save file's paths that the start reads: the directory in use first, then the data directory and the
  // internal files directory.
  std::vector<std::string> SaveFileCandidates() const;
  // More levels cleared: a higher highest cleared index, then more cleared bits.
  static bool HasMoreProgress(const PlayerData& a, const PlayerData& b);
  // Throws std::invalid_argument naming "plainText" when it is empty; nothing is written then.
  bool EncryptStringToFile(const std::string& plainText);
  // The decrypted text, or the empty text when the file cannot be read or decrypted (logged).
  std::string DecryptStringFromFile(const std::string& path);
  std::string GetPersistentDataPath() const;
  std::string GetWritableInternalPath() const;

  static thread_local std::unique_ptr<PlayerDataSaveLoad> m_instance;
  PlayerData playerData;
};

}  // namespace game
