// Shared pieces of the headless-run tests of the interface: settings for a run on a 1280x720 screen, the
// run itself with the log kept off the terminal, and lookups in its report.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"

namespace replaytest {

using Json = nlohmann::ordered_json;

inline tools::ReplaySettings Settings(const std::string& level, const std::string& tokens,
                                      tools::ReplayScreen screen = {1280, 720}) {
  tools::ReplaySettings settings;
  settings.level = level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.screen = screen;
  settings.tokens = tools::ReplayRunner::ParseTokens(tokens).value();
  return settings;
}

inline Json Replay(const tools::ReplaySettings& settings) {
  engine::Log::SetStderrEnabled(false);
  tools::ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  engine::Log::SetStderrEnabled(true);
  return runner.report();
}

// The first interface entry of that name.
inline std::optional<Json> Ui(const Json& report, const std::string& name) {
  for (const Json& entry : report["ui"]) {
    if (entry["name"] == name) {
      return entry;
    }
  }
  return std::nullopt;
}

// "px,py" of the centre of an entry's rectangle.
inline std::string CentreOf(const Json& report, const std::string& name) {
  const auto entry = Ui(report, name);
  EXPECT_TRUE(entry.has_value()) << name;
  if (!entry) {
    return "";
  }
  const Json& r = (*entry)["rect"];
  return std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + "," +
         std::to_string(r[1].get<double>() + r[3].get<double>() / 2);
}

// The board taps of a campaign level's own solution.
inline std::string SolutionTaps(int level) {
  game::ContentErrors errors;
  const auto files = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors).value();
  const auto data = game::LevelLoader::Load(files.at(static_cast<std::size_t>(level - 1)), errors).value();
  std::string taps;
  for (const auto& step : data.solution) {
    taps += std::to_string(step.x) + "," + std::to_string(step.z) + " ";
  }
  return taps;
}

}  // namespace replaytest
