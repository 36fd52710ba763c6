// `bracken-marches export-level`: writes a level made in the game's editor (a file of the levels folder in
// the data directory, by name, or any level file by path) to a path of the player's choosing, once it reads
// as a level; the file is written whole or not at all, and an existing file is only replaced when asked.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace tools {

struct ExportLevelOptions {
  std::string level;   // "level-1", "level-1.json" (in the levels folder) or a path to a level file
  std::string target;  // where the level is written
  std::optional<std::string> dataDir;
  bool replace = false;  // an existing target may be overwritten
};

class ExportLevelCommand {
 public:
  // The level file `level` names: an existing file as given, else that name in `levelsDir` (".json" added
  // when it has no extension).
  static std::filesystem::path Source(const std::string& level, const std::filesystem::path& levelsDir);
  // Exit codes as every command's: 0 written, 1 the level has problems (each told on `err`), 2 bad usage
  // or a file that cannot be read or written.
  static int Run(const ExportLevelOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace tools
