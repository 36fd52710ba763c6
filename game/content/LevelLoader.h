// Reads a level file and validates all of it before anything is built: every problem is collected with the
// file, its JSON path and what is wrong, and a level with any problem yields no data at all. Each section
// of the file has its reader (waypoints, links, characters, mechanics, the rest); every check runs in time
// proportional to the size of the file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/content/ContentError.h"
#include "game/content/JsonFile.h"
#include "game/content/LevelData.h"

namespace game {

class LevelLoader {
 public:
  using Json = JsonFile::Json;
  // The largest board the benchmarks generate, 128 x 128 with every mechanic, is a 1.5 MB file as written
  // (indented); 8 MB holds a 256 x 256 board (6.1 MB). Anything larger is refused unread.
  static constexpr JsonFile::SizeLimit kFileLimit{8 * 1024 * 1024, "a level file"};

  // The level, or nothing with every problem added to `errors`.
  static std::optional<LevelData> Load(const std::filesystem::path& file, ContentErrors& errors);
  static std::optional<LevelData> LoadFromText(const std::string& text, const std::string& fileLabel,
                                               ContentErrors& errors);
  static std::optional<LevelData> FromJson(const Json& document, const std::string& fileLabel, ContentErrors& errors);
};

}  // namespace game
