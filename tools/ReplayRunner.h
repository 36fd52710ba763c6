// Runs one level headless and reports the board: loads the level through the scene builder, runs its
// start and the frames until the board is at rest, and builds the JSON report.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "game/content/ContentError.h"

namespace tools {

struct ReplaySettings {
  std::string level;  // a level file or a campaign index
  std::filesystem::path contentDir;
  // The save file and preferences go here; without one, into a fresh temporary directory that is removed
  // afterwards, so a headless run never touches the player's own data.
  std::optional<std::filesystem::path> dataDir;
  float speed = 1.0f;  // GameSpeedMultiplier
  double step = engine::Runtime::kFixedStep;
  bool intro = false;
  // A run that does not come to rest within this many frames stops there.
  long long maxFrames = 60LL * 60 * 10;
};

class ReplayRunner {
 public:
  using Json = nlohmann::ordered_json;

  explicit ReplayRunner(ReplaySettings settings);

  // False when the level cannot be loaded or built; every problem is then in `errors` and there is no report.
  bool Run(game::ContentErrors& errors);
  const Json& report() const { return report_; }

  // "1/60" or "0.02": a positive, finite frame step in seconds.
  static std::optional<double> ParseStep(std::string_view text);

 private:
  bool RunLevel(const std::filesystem::path& levelFile, game::ContentErrors& errors);
  // Nothing counted is moving on the board and the level's intro, if any, has ended.
  static bool AtRest();

  ReplaySettings settings_;
  Json report_;
};

}  // namespace tools
