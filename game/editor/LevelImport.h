// A level file the player brings in from elsewhere (the browser's upload): read and checked as the editor
// reads every file it opens, and kept in the levels folder, under a name of its own that never replaces a
// level there, only when it reads as a level.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/content/ContentError.h"
#include "game/editor/EditorLevel.h"

namespace game {

class LevelImport {
 public:
  // Letters, digits, '-' and '_' a file name keeps, at most this many.
  static constexpr std::size_t kMaxStem = 40;

  struct Imported {
    std::filesystem::path file;  // in the levels folder
    EditorLevel level;
  };

  // Reads `source` (a copy of the file the player chose, called `name` where it came from) and writes it
  // into `levelsDir` as the editor writes its levels. Nothing, with the reason in `problem`, when the file
  // does not read as a level or cannot be written; nothing is written then.
  static std::optional<Imported> Import(const std::filesystem::path& source, const std::string& name,
                                        const std::filesystem::path& levelsDir, std::string& problem);

  // The file in `levelsDir` for a file called `name` elsewhere: the last part of the name without its
  // extension, in letters, digits, '-' and '_' alone ("level" when none is left), with "-2", "-3"… added
  // while a file of that name is there. Never outside `levelsDir`.
  static std::filesystem::path FileFor(const std::string& name, const std::filesystem::path& levelsDir);

  // The first problem found in a file, as the editor shows it: "name: $.path: what is wrong".
  static std::string FirstProblem(const std::string& name, const ContentErrors& errors);
};

}  // namespace game
