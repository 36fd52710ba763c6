// Level checks.
#include "tools/LevelChecker.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/content/SceneBuilder.h"
#include "tools/LevelArgument.h"

namespace tools {

LevelChecker::LevelChecker(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

bool LevelChecker::CheckLevel(const std::filesystem::path& levelFile, game::ContentErrors& errors) {
  constexpr int kLevelScene = 1;
  game::SceneBuilder builder({levelFile});
  if (!builder.Preload(kLevelScene, errors)) {
    return false;
  }
  engine::LogCapture capture;
  {
    engine::Runtime runtime;
    builder.Install(runtime.scenes());
    runtime.scenes().LoadScene(kLevelScene);
    runtime.Frame();
  }
  bool good = true;
  for (const engine::LogEntry& entry : capture.entries()) {
    if (entry.level == engine::LogLevel::Error) {
      errors.Add(levelFile.string(), "", "while starting the level: " + entry.text);
      good = false;
    }
  }
  return good;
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
      if (auto file = LevelArgument::Resolve(level, contentDir_, errors)) {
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
