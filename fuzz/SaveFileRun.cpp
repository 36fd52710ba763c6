// The whole save path under fuzzing.
#include "fuzz/SaveFileRun.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RegularFile.h"
#include "fuzz/FuzzScratch.h"
#include "game/persistence/PlayerData.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/SaveFileCipher.h"

namespace fuzz {

// Runs one save cycle on arbitrary bytes and aborts when a check fails. It empties the scratch
// directory, points the application and preferences at it, writes the bytes, and then has a fresh
// save manager clear a level. The result is checked twice, through the manager and from the file
// itself, before the manager is reset and the preferences closed.
void SaveFileRun::WithFileBytes(const std::uint8_t* data, std::size_t size) {
  FuzzScratch::Clear();
  const std::filesystem::path& dir = FuzzScratch::Directory();
  engine::Application::SetDataDirectory(dir);
  engine::PlayerPrefs::Open(dir / "preferences.json");
  const auto file = dir / "PlayerData";
  FuzzScratch::WriteFile(file, data, size);

  game::PlayerDataSaveLoad::ResetInstanceForTests();
  game::PlayerDataSaveLoad& save = game::PlayerDataSaveLoad::Instance();
  const int before = save.GetLastClearedLevelBuildIndex();
  constexpr int kLevel = 7;
  if (!save.SetClearedLevel(kLevel) || !save.IsLevelCleared(kLevel) ||
      save.GetLastClearedLevelBuildIndex() < before) {
    std::abort();
  }
  // Reads the file directly, so a level held only in memory does not pass.
  const auto written = engine::RegularFile::Read(file, game::PlayerDataSaveLoad::kMaxSaveFileBytes);
  if (written.status != engine::RegularFile::Status::Read) {
    std::abort();
  }
  const auto plain = game::SaveFileCipher::Decrypt(written.bytes);
  const auto record = plain ? game::PlayerData::FromJson(*plain) : std::nullopt;
  // Input with progress 3 must now hold at least 7, and input with 12 at least 12.
  if (!record || record->integers[game::PlayerData::int_LastClearedLevelBuildIndex] < std::max(before, kLevel)) {
    std::abort();
  }
  game::PlayerDataSaveLoad::ResetInstanceForTests();
  engine::PlayerPrefs::Close();
}

}  // namespace fuzz
