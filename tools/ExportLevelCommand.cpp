// Exporting a level made in the editor.
#include "tools/ExportLevelCommand.h"

#include <ostream>
#include <system_error>

#include "engine/platform/Application.h"
#include "game/content/ContentError.h"
#include "game/editor/EditorLevelFile.h"
#include "tools/ExitCode.h"
#include "tools/LevelChecker.h"

namespace tools {

std::filesystem::path ExportLevelCommand::Source(const std::string& level, const std::filesystem::path& levelsDir) {
  std::error_code error;
  const std::filesystem::path given(level);
  if (std::filesystem::is_regular_file(given, error) || given.has_parent_path()) {
    return given;
  }
  std::filesystem::path named = levelsDir / given;
  if (!named.has_extension()) {
    named += ".json";
  }
  return named;
}

int ExportLevelCommand::Run(const ExportLevelOptions& options, std::ostream& out, std::ostream& err) {
  if (options.level.empty() || options.target.empty()) {
    err << "export-level: give the level and the path to write it to\n";
    return ExitCode::kBadInput;
  }
  const std::filesystem::path levelsDir = engine::Application::ResolveDataDirectory(options.dataDir) / "levels";
  const std::filesystem::path source = Source(options.level, levelsDir);
  const std::filesystem::path target(options.target);
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) {
    err << source.string() << ": no such level file\n";
    return ExitCode::kBadInput;
  }
  if (std::filesystem::equivalent(source, target, error)) {
    err << target.string() << ": is the level itself\n";
    return ExitCode::kBadInput;
  }
  if (!options.replace && std::filesystem::exists(target, error)) {
    err << target.string() << ": already exists (--replace overwrites it)\n";
    return ExitCode::kBadInput;
  }
  // Through the editor's own reading: the file written is the one the editor would save.
  game::ContentErrors errors;
  const auto level = game::EditorLevelFile::Load(source, errors);
  if (!level) {
    err << errors.ToString() << '\n';
    return ExitCode::ForErrors(errors);
  }
  std::string why;
  if (!game::EditorLevelFile::Save(*level, target, &why)) {
    err << target.string() << ": " << why << '\n';
    return ExitCode::kBadInput;
  }
  // A level still being made goes out too (it can be shared as it is), but what check finds is told and the
  // exit code says the level failed.
  game::ContentErrors found;
  if (!LevelChecker::CheckLevel(target, found)) {
    err << "exported " << source.string() << " to " << target.string() << ", but check finds:\n"
        << found.ToString() << '\n';
    return ExitCode::kLevelFailed;
  }
  out << "exported " << source.string() << " to " << target.string() << '\n';
  return ExitCode::kSuccess;
}

}  // namespace tools
