// Runs one level headless and reports the board: loads the level through the scene builder, plays the
// taps as the input handler sends them, runs until the board is at rest, and builds the JSON report.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Types.h"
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
  // Board points (x, z), each sent as a tap: ResetTargetDestination, then MovePlayer((x, 0, z)).
  std::vector<engine::Vector2> taps;
  // Game seconds a tap may wait for the game to be ready, and the end of the run to come to rest; a
  // stuck run stops there.
  double secondsPerTap = 60.0;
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
  // "x,z x,z ...": whole or decimal board coordinates, separated by spaces; nothing for a malformed list.
  static std::optional<std::vector<engine::Vector2>> ParseTaps(std::string_view text);

  // Ready for a tap: nothing counted moves, the selected hero stands still with no walk started or
  // queued, and the level's intro, if any, has ended.
  static bool ReadyForInput();

 private:
  bool RunLevel(const std::filesystem::path& levelFile, game::ContentErrors& errors);

  ReplaySettings settings_;
  Json report_;
};

}  // namespace tools
