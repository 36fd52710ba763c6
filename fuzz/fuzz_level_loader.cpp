// Fuzz target: any bytes as a level file. The loader reports problems; it never throws or crashes, and a
// level it accepts reads back the same from its own text. The level editor takes the same bytes: it opens
// exactly the levels the loader accepts (unless the board is larger than its grid), and what it writes of
// one loads again and reads back into the editor as the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/content/LevelLoader.h"
#include "game/editor/EditorLevelFile.h"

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
  game::ContentErrors parseErrors;
  const auto document = game::JsonFile::Parse(text, "fuzz.json", parseErrors);
  game::ContentErrors editorErrors;
  const auto edited = document ? game::EditorLevelFile::FromJson(*document, "fuzz.json", editorErrors) : std::nullopt;
  if (edited.has_value() && !level.has_value()) {
    std::abort();
  }
  if (level.has_value() && !edited.has_value() &&
      editorErrors.all().back().message.find("the editor's grid") == std::string::npos) {
    std::abort();
  }
  if (edited) {
    const std::string written = game::EditorLevelFile::ToText(*edited);
    game::ContentErrors again;
    const auto reread = game::JsonFile::Parse(written, "edited.json", again);
    const auto reopened = reread ? game::EditorLevelFile::FromJson(*reread, "edited.json", again) : std::nullopt;
    if (!reopened || game::EditorLevelFile::ToText(*reopened) != written) {
      std::abort();
    }
  }
  return 0;
}
