// Loading, patching and saving the progress record, and the save file's directory choice.
#include "game/persistence/PlayerDataSaveLoad.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/RegularFile.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/persistence/RatePromptHook.h"
#include "game/persistence/SaveFileCipher.h"

namespace game {
namespace {

using engine::Log;

constexpr int kHighestFlaggedLevel = PlayerData::PLAYERDATA_SIZE * 8;
constexpr float kRatePromptDelaySeconds = 2.0f;

bool HasFlag(int levelBuildIndex) {
  return levelBuildIndex >= 1 && levelBuildIndex <= kHighestFlaggedLevel;
}

}  // namespace

thread_local std::unique_ptr<PlayerDataSaveLoad> PlayerDataSaveLoad::m_instance;

PlayerDataSaveLoad& PlayerDataSaveLoad::Instance() {
  if (!m_instance) {
    m_instance.reset(new PlayerDataSaveLoad());
  }
  return *m_instance;
}

void PlayerDataSaveLoad::ResetInstanceForTests() {
  m_instance.reset();
}

PlayerDataSaveLoad::PlayerDataSaveLoad() {
  bool anyFile = false;
  std::optional<PlayerData> best;
  for (const std::string& path : SaveFileCandidates()) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
      continue;
    }
    anyFile = true;
    if (auto record = LoadPlayerData(path); record && (!best || HasMoreProgress(*record, *best))) {
      best = std::move(record);
    }
  }
  if (!anyFile) {
    // A new player: nothing to patch, and no file until the first level is cleared.
    playerData.bools[PlayerData::bool_SaveEachLevelClearedStatusPatchApplied] = true;
    return;
  }
  // With no usable record the fresh one lacks the patch flag, so the patch writes it at once.
  playerData = best ? std::move(*best) : PlayerData{};
  if (!playerData.bools[PlayerData::bool_SaveEachLevelClearedStatusPatchApplied]) {
    ApplySaveEachLevelClearedStatusPatch();
  }
}

PlayerDataSaveLoad::~PlayerDataSaveLoad() = default;

bool PlayerDataSaveLoad::SetClearedLevel(int clearedLevelBuildIndex) {
  if (GetLastClearedLevelBuildIndex() < clearedLevelBuildIndex) {
    playerData.integers[PlayerData::int_LastClearedLevelBuildIndex] = clearedLevelBuildIndex;
  }
  SaveClearedLevelInfo(clearedLevelBuildIndex);
  const bool saved = SavePlayerData();
  if (RatePromptHook* prompt = RatePromptHook::Instance();
      prompt != nullptr && clearedLevelBuildIndex >= prompt->minLevelForPrompt()) {
    prompt->OpenPanel(kRatePromptDelaySeconds);
  }
  return saved;
}

int PlayerDataSaveLoad::GetLastClearedLevelBuildIndex() const {
  return playerData.integers[PlayerData::int_LastClearedLevelBuildIndex];
}

bool PlayerDataSaveLoad::IsLevelCleared(int levelBuildIndex) const {
  if (!HasFlag(levelBuildIndex)) {
    return false;
  }
  const int bit = levelBuildIndex - 1;
  return (playerData.bytes[static_cast<std::size_t>(bit / 8)] & (1u << (bit % 8))) != 0;
}

std::string PlayerDataSaveLoad::SaveFilePath(const std::string& directory) {
  const std::string name(PlayerDataFileName);
  if constexpr (std::filesystem::path::preferred_separator == '\\') {
    return directory + "\\" + name;
  } else {
    if (directory.empty() || directory.back() == '/') {
      return directory + name;
    }
    return directory + "/" + name;
  }
}

void PlayerDataSaveLoad::SaveClearedLevelInfo(int clearedLevelBuildIndex) {
  if (!HasFlag(clearedLevelBuildIndex)) {
    Log::Warning("The save file has no cleared flag for scene index " + std::to_string(clearedLevelBuildIndex));
    return;
  }
  const int bit = clearedLevelBuildIndex - 1;
  playerData.bytes[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
}

// Older records carry only the highest cleared index: every level up to it counts as cleared.
void PlayerDataSaveLoad::ApplySaveEachLevelClearedStatusPatch() {
  const int last = std::min(GetLastClearedLevelBuildIndex(), kHighestFlaggedLevel);
  for (int n = 1; n <= last; ++n) {
    SaveClearedLevelInfo(n);
  }
  playerData.bools[PlayerData::bool_SaveEachLevelClearedStatusPatchApplied] = true;
  SavePlayerData();
}

bool PlayerDataSaveLoad::SavePlayerData() {
  return EncryptStringToFile(playerData.ToJson());
}

std::optional<PlayerData> PlayerDataSaveLoad::LoadPlayerData(const std::string& path) {
  const std::string text = DecryptStringFromFile(path);
  if (!text.empty()) {
    std::string why;
    if (auto record = PlayerData::FromJson(text, &why)) {
      return record;
    }
    Log::Error("The save file does not hold a valid record: " + why);
  }
  // Keep the unusable file for examination instead of letting the fresh record overwrite it.
  std::string moveError;
  if (auto movedTo = engine::AtomicFile::MoveAside(path, &moveError)) {
    Log::Warning("Moved the unusable save file to " + movedTo->string());
  } else {
    Log::Warning("Could not move the unusable save file aside: " + moveError);
  }
  return std::nullopt;
}

// A record may lie in the data directory and in the internal one whatever the preferences say: a run may
// have stopped between a failed write to the data directory and the write inside, the preferences that
// record the switch may have failed to save, or the player may have deleted them. Each is read; the
// directory in use comes first, so it wins a tie.
std::vector<std::string> PlayerDataSaveLoad::SaveFileCandidates() const {
  std::vector<std::string> paths{SaveFilePath(GetPersistentDataPath())};
  const auto add = [&paths](const std::string& directory) {
    if (std::string path = SaveFilePath(directory); std::find(paths.begin(), paths.end(), path) == paths.end()) {
      paths.push_back(std::move(path));
    }
  };
  add(engine::Application::persistentDataPath());
  // Only looked into here: a failed answer names no directory, and no directory is made for looking.
  if (const engine::AndroidBridge::Answer internal = engine::AndroidBridge::FindFilesDirAbsolutePath();
      internal.succeeded) {
    add(internal.text.value_or(std::string(kFallbackInternalPath)));
  }
  return paths;
}

bool PlayerDataSaveLoad::HasMoreProgress(const PlayerData& a, const PlayerData& b) {
  const auto last = [](const PlayerData& r) { return r.integers[PlayerData::int_LastClearedLevelBuildIndex]; };
  if (last(a) != last(b)) {
    return last(a) > last(b);
  }
  const auto cleared = [](const PlayerData& r) {
    int count = 0;
    for (std::uint8_t byte : r.bytes) {
      count += std::popcount(byte);
    }
    return count;
  };
  return cleared(a) > cleared(b);
}

bool PlayerDataSaveLoad::EncryptStringToFile(const std::string& plainText) {
  if (plainText.empty()) {
    throw std::invalid_argument("plainText");
  }
  std::string error;
  const auto cipherText = SaveFileCipher::Encrypt(plainText, &error);
  if (!cipherText) {
    Log::Error("Couldn't encrypt the save file: " + error);
    return false;
  }
  const std::string directory = GetPersistentDataPath();
  if (engine::AtomicFile::Write(SaveFilePath(directory), *cipherText, &error)) {
    return true;
  }
  Log::Warning("Couldn't write the file to " + directory);
  Log::Warning(error);

  const std::string internal = GetWritableInternalPath();
  if (internal.empty()) {
    // Switching to an unknown directory would aim every later save at a path relative to nothing.
    Log::Error("No internal directory for the save file; the progress is kept in memory until the next save");
    return false;
  }
  if (!engine::AtomicFile::Write(SaveFilePath(internal), *cipherText, &error)) {
    // The switch is not recorded: later runs keep reading the data directory, whose record is not lost.
    Log::Error("Couldn't write the file to " + internal + ": " + error);
    return false;
  }
  // Recorded only now that the internal directory holds the record, so a switch never points at nothing.
  PlayerPreferences::SetCannotWriteToPersistentDataPath(true);
  PlayerPreferences::SetInternalDataPath(internal);
  return true;
}

std::string PlayerDataSaveLoad::DecryptStringFromFile(const std::string& path) {
  // Only a regular file of plausible size is read: a directory or FIFO in its place, a disk error or a huge
  // file all take the path of a file that cannot be read.
  engine::RegularFile::Result file = engine::RegularFile::Read(path, kMaxSaveFileBytes);
  if (file.status != engine::RegularFile::Status::Read) {
    Log::Error("Couldn't read the save file " + path + ": " + file.error);
    return {};
  }
  std::string error;
  auto text = SaveFileCipher::Decrypt(file.bytes, &error);
  if (!text) {
    Log::Error("Error when decrypting the file + \n" + error);
    return {};
  }
  return std::move(*text);
}

std::string PlayerDataSaveLoad::GetPersistentDataPath() const {
  if (PlayerPreferences::CannotWriteToPersistentDataPath()) {
    std::string internal = PlayerPreferences::GetInternalDataPath();
    if (!internal.empty()) {
      return internal;
    }
  }
  return engine::Application::persistentDataPath();
}

std::string PlayerDataSaveLoad::GetWritableInternalPath() const {
  std::string result;
  const engine::AndroidBridge::Answer answer = engine::AndroidBridge::GetFilesDirAbsolutePath();
  if (!answer.succeeded) {
    Log::Error(answer.error);
    return result;
  }
  if (answer.text) {
    result = *answer.text;
    Log::Info("Got internal path: " + result);
  } else {
    Log::Info("Using fallback path");
    result = std::string(kFallbackInternalPath);
  }
  return result;
}

}  // namespace game
