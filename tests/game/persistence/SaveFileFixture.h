// Test fixture for the save file: its own data directory and preference store, and a fresh manager.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/platform/AndroidBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/SaveFileCipher.h"
#include "tests/engine/platform/TempDirectory.h"

namespace game::testing {

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The record held by a save file, read with the game's own cipher; nothing when it does not decrypt or parse.
inline std::optional<PlayerData> ReadRecord(const std::filesystem::path& file) {
  const auto plain = SaveFileCipher::Decrypt(ReadBytes(file));
  return plain ? PlayerData::FromJson(*plain) : std::nullopt;
}

inline void WriteRecord(const std::filesystem::path& file, const PlayerData& record) {
  WriteBytes(file, SaveFileCipher::Encrypt(record.ToJson()).value());
}

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetDataDirectory(dataDir);
    engine::PlayerPrefs::Open(prefsFile);
    PlayerDataSaveLoad::ResetInstanceForTests();
  }
  void TearDown() override {
    PlayerDataSaveLoad::ResetInstanceForTests();
    engine::PlayerPrefs::Close();
    engine::AndroidBridge::SetFilesDirAnswerForTests({});
  }

  // What a new run of the game sees: the preference store and the save file read afresh from disk.
  void Restart() {
    PlayerDataSaveLoad::ResetInstanceForTests();
    engine::PlayerPrefs::Open(prefsFile);
  }

  engine::testing::TempDirectory tmp;
  const std::filesystem::path dataDir = tmp / "data";
  const std::filesystem::path prefsFile = tmp / "preferences.json";
  const std::filesystem::path saveFile = dataDir / "PlayerData";
};

}  // namespace game::testing
