// Fuzz target: any bytes as the preference file. Whatever loads, saves and loads again unchanged.
#include <cstdint>
#include <cstdlib>

#include "engine/platform/PlayerPrefs.h"
#include "fuzz/FuzzScratch.h"
#include "game/persistence/PlayerPreferences.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzScratch::Clear();
  const auto file = fuzz::FuzzScratch::Directory() / "preferences.json";
  fuzz::FuzzScratch::WriteFile(file, data, size);
  engine::PlayerPrefs::Open(file);
  // The game's own readers on whatever was loaded.
  (void)game::PlayerPreferences::IsMusicEnabled();
  (void)game::PlayerPreferences::GetInternalDataPath();
  (void)game::PlayerPreferences::CannotWriteToPersistentDataPath();
  const std::string path = game::PlayerPreferences::GetInternalDataPath();
  const int music = engine::PlayerPrefs::GetInt("MUSIC_DISABLED", -7);
  if (!engine::PlayerPrefs::Save()) {
    std::abort();
  }
  engine::PlayerPrefs::Open(file);
  if (game::PlayerPreferences::GetInternalDataPath() != path || engine::PlayerPrefs::GetInt("MUSIC_DISABLED", -7) != music) {
    std::abort();
  }
  engine::PlayerPrefs::Close();
  return 0;
}
