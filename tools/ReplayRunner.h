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
#include "game/content/LevelData.h"

namespace game {
class SceneBuilder;
}  // namespace game

namespace tools {

// The screen of a run, in pixels.
struct ReplayScreen {
  int width = 0;
  int height = 0;
};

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
  // The screen the run draws on. With one, the report gives each waypoint's pixel on it after the run;
  // without one the default screen is used.
  std::optional<ReplayScreen> screen;
  // Turns the screen (the given one or the default) so that its longer side is vertical (portrait) or
  // horizontal (landscape); without it the screen's shape decides.
  std::optional<bool> portrait;
  // Pixels from the bottom-left corner, each sent when the game is ready for input as a press on one
  // frame and a release on the next, through the input manager and the camera. Played after `taps`.
  std::vector<engine::Vector2> screenTaps;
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
  // Runs a level already read and validated, without reading its file again (`settings.level` is unused).
  bool Run(const game::LevelData& level, game::ContentErrors& errors);
  const Json& report() const { return report_; }
  // The errors the game logged while the level's scene was built and ran its first frame, in order.
  const std::vector<std::string>& startErrors() const { return startErrors_; }

  // "1/60" or "0.02": a positive, finite frame step in seconds.
  static std::optional<double> ParseStep(std::string_view text);
  // "x,z x,z ...": whole or decimal board coordinates, separated by spaces; nothing for a malformed list.
  static std::optional<std::vector<engine::Vector2>> ParseTaps(std::string_view text);

  // "WxH": positive whole pixel counts up to 16384 each.
  static std::optional<ReplayScreen> ParseScreen(std::string_view text);

  // Ready for a tap: nothing counted moves, the selected hero stands still with no walk started or
  // queued, and the level's intro, if any, has ended.
  static bool ReadyForInput();

 private:
  bool RunLevel(game::SceneBuilder& builder, const std::filesystem::path& levelFile, game::ContentErrors& errors);

  ReplaySettings settings_;
  Json report_;
  std::vector<std::string> startErrors_;
};

}  // namespace tools
