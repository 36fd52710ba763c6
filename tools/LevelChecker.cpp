// Level checks.
#include "tools/LevelChecker.h"

#include <system_error>

#include "game/content/LevelLoader.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"

namespace tools {
namespace {
// A run that taps each step of a recorded solution.
ReplaySettings SolutionSettings(const std::filesystem::path& levelFile, const std::vector<engine::Vector3>& solution) {
  ReplaySettings settings;
  settings.level = levelFile.string();
  for (const engine::Vector3& step : solution) {
    settings.taps.emplace_back(step.x, step.z);
  }
  return settings;
}

bool SolutionReachesTheGoal(const std::filesystem::path& levelFile, std::size_t steps,
                            const ReplayRunner::Json& report, game::ContentErrors& errors) {
  const std::string result = report["result"].get<std::string>();
  if (result == "cleared") {
    return true;
  }
  const int taps = report["taps"].get<int>();
  errors.Add(levelFile.string(), "$.solution",
             "the recorded solution does not reach the goal: after " + std::to_string(taps) + " of " +
                 std::to_string(steps) + " steps the level is " +
                 (result == "dead" ? std::string("lost (a hero died)") : std::string("still being played")));
  return false;
}
}  // namespace

LevelChecker::LevelChecker(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

bool LevelChecker::CheckLevel(const std::filesystem::path& levelFile, game::ContentErrors& errors) {
  // The file is read and validated once, and the level built once: the run that starts it also plays its
  // recorded solution.
  auto level = game::LevelLoader::Load(levelFile, errors);
  if (!level) {
    return false;
  }
  ReplayRunner runner(SolutionSettings(levelFile, level->solution));
  game::ContentErrors runErrors;
  const bool ran = runner.Run(*level, runErrors);
  for (const game::ContentError& e : runErrors.all()) {
    errors.Add(e.file, e.jsonPath, e.message);
  }
  if (!ran) {
    return false;
  }
  for (const std::string& text : runner.startErrors()) {
    errors.Add(levelFile.string(), "", "while starting the level: " + text);
  }
  if (!runner.startErrors().empty() || level->solution.empty()) {
    return runner.startErrors().empty();
  }
  return SolutionReachesTheGoal(levelFile, level->solution.size(), runner.report(), errors);
}

bool LevelChecker::PlaysSolution(const std::filesystem::path& levelFile, const std::vector<engine::Vector3>& solution,
                                 game::ContentErrors& errors) {
  ReplayRunner runner(SolutionSettings(levelFile, solution));
  game::ContentErrors runErrors;
  if (!runner.Run(runErrors)) {
    for (const game::ContentError& e : runErrors.all()) {
      errors.Add(e.file, e.jsonPath, e.message);
    }
    return false;
  }
  return SolutionReachesTheGoal(levelFile, solution.size(), runner.report(), errors);
}

bool LevelChecker::Check(const std::vector<std::string>& levels, std::ostream& out, std::ostream& err) {
  game::ContentErrors errors;
  std::vector<std::filesystem::path> files;
  if (levels.empty()) {
    if (auto campaign = LevelArgument::Campaign(contentDir_, errors)) {
      files = std::move(*campaign);
    }
  } else {
    for (const std::string& level : levels) {
      std::error_code ignored;
      if (!LevelArgument::AsIndex(level) && std::filesystem::is_directory(level, ignored)) {
        if (auto inside = LevelArgument::LevelFilesIn(level, errors)) {
          files.insert(files.end(), inside->begin(), inside->end());
        }
      } else if (auto file = LevelArgument::Resolve(level, contentDir_, errors)) {
        files.push_back(std::move(*file));
      }
    }
  }
  bool good = errors.empty();
  for (const std::filesystem::path& file : files) {
    game::ContentErrors levelErrors;
    if (CheckLevel(file, levelErrors)) {
      out << "ok: " << file.string() << "\n";
      continue;
    }
    good = false;
    for (const game::ContentError& e : levelErrors.all()) {
      errors.Add(e.file, e.jsonPath, e.message);
    }
  }
  if (!errors.empty()) {
    err << errors.ToString() << "\n";
  }
  return good;
}

}  // namespace tools
