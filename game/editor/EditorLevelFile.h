// Reads a level file into the editor and writes the editor's level back in the same JSON: a file is read
// and validated by the level loader first, so the editor only ever holds a level that loads.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/content/ContentError.h"
#include "game/content/JsonFile.h"
#include "game/editor/EditorLevel.h"

namespace game {

class EditorLevelFile {
 public:
  using Json = JsonFile::Json;

  // The level, or nothing with every problem in `errors` (the loader's, or a board larger than the grid).
  static std::optional<EditorLevel> Load(const std::filesystem::path& file, ContentErrors& errors);
  static std::optional<EditorLevel> FromJson(const Json& document, const std::string& fileLabel, ContentErrors& errors);

  // The level file's document: "links": "adjacent" with the cut links as "unlinked".
  static Json ToJson(const EditorLevel& level);
  // The document as text, one entry of each list on a line, as the campaign's files are written.
  static std::string ToText(const EditorLevel& level);
  // Writes the text in place of `file` (never half a file); false with the reason in *error.
  static bool Save(const EditorLevel& level, const std::filesystem::path& file, std::string* error);

  // The square that a JSON path into the file ToJson writes points at ("$.heroes[1].at": that hero's tile,
  // "$.movers[0].to": where the mover slides), if it points at one.
  static std::optional<EditorCell> PlaceOf(const EditorLevel& level, const std::string& jsonPath);

  // The keys of a level file the editor keeps as they were read.
  static constexpr const char* kKeptKeys[] = {"tutorial", "newCharacter", "camera", "palette"};
};

}  // namespace game
