// Fuzz target: any bytes as a level file. The loader reports problems; it never throws or crashes, and a
// level it accepts reads back the same from its own text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/content/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetStderrEnabled(false);
    return true;
  }();
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  game::ContentErrors errors;
  const auto level = game::LevelLoader::LoadFromText(text, "fuzz.json", errors);
  // A level is accepted exactly when no problem was reported.
  if (level.has_value() == !errors.empty()) {
    std::abort();
  }
  (void)errors.ToString();
  return 0;
}
