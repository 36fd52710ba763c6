// Bringing a level file into the levels folder.
#include "game/editor/LevelImport.h"

#include <cctype>
#include <system_error>

#include "game/editor/EditorLevelFile.h"

namespace game {
namespace {

// A name as the player may see it: control characters shown as '?', and no longer than a line.
std::string Shown(const std::string& name) {
  constexpr std::size_t kMaxShown = 60;
  std::string out;
  for (const char c : name.substr(0, kMaxShown)) {
    // Where char is signed, bytes from 0x80 up would be negative, pass the test below 0x20 and
    // turn into '?'.
    const auto byte = static_cast<unsigned char>(c);
    out += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return name.size() > kMaxShown ? out + "..." : out;
}

}  // namespace

// For example, "maps/My level (2).v1.json" gives "My-level-2-v1.json": each run of other
// characters becomes a single '-', with none at the start or end.
std::filesystem::path LevelImport::FileFor(const std::string& name, const std::filesystem::path& levelsDir) {
  // Whatever separators the name holds, only its last part counts, and only up to its extension.
  std::string base = name.substr(name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1);
  // A dot in first place does not start an extension, so ".json" gives the stem "json", not an
  // empty one.
  if (const auto dot = base.rfind('.'); dot != std::string::npos && dot > 0) {
    base.resize(dot);
  }
  std::string stem;
  for (const char c : base) {
    // The limit covers the stem alone; a number added below comes on top of it.
    if (stem.size() >= kMaxStem) {
      break;
    }
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '-' || c == '_') {
      stem += c;
    } else if (!stem.empty() && stem.back() != '-') {
      stem += '-';
    }
  }
  while (!stem.empty() && stem.back() == '-') {
    stem.pop_back();
  }
  if (stem.empty()) {
    stem = "level";
  }
  std::error_code error;
  std::filesystem::path file = levelsDir / (stem + ".json");
  // Numbering starts at 2, as the file without a number counts as the first.
  for (int n = 2; std::filesystem::exists(file, error); ++n) {
    file = levelsDir / (stem + "-" + std::to_string(n) + ".json");
  }
  return file;
}

std::string LevelImport::FirstProblem(const std::string& name, const ContentErrors& errors) {
  std::string text = Shown(name) + ": ";
  if (!errors.empty()) {
    const ContentError& first = errors.all().front();
    // Only the first error is shown, and its path is left out when empty.
    text += (first.jsonPath.empty() ? "" : first.jsonPath + ": ") + first.message;
  }
  return text;
}

std::optional<LevelImport::Imported> LevelImport::Import(const std::filesystem::path& source, const std::string& name,
                                                         const std::filesystem::path& levelsDir, std::string& problem) {
  ContentErrors errors;
  // Loading comes before anything touches the levels folder, so a file that is refused leaves no
  // trace there.
  auto level = EditorLevelFile::Load(source, errors);
  if (!level) {
    problem = FirstProblem(name, errors);
    return std::nullopt;
  }
  std::error_code error;
  // The error is not looked at here; Save's result decides whether the import succeeded.
  std::filesystem::create_directories(levelsDir, error);
  std::filesystem::path file = FileFor(name, levelsDir);
  std::string why;
  if (!EditorLevelFile::Save(*level, file, &why)) {
    problem = Shown(name) + ": not saved: " + why;
    return std::nullopt;
  }
  return Imported{std::move(file), std::move(*level)};
}

}  // namespace game
