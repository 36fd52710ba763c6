// Runs one level headless and reports the board: loads the level through the scene builder, plays the
// taps as the input handler sends them, runs until the board is at rest, and builds the JSON report.
#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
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
  bool operator==(const ReplayScreen&) const = default;
};

// One step of a player's input in a run with a screen: a pixel tap, the back key, a pause, a key (with
// modifiers held), the undo, redo and hint buttons, or the screen turning or being resized.
struct ReplayToken {
  enum class Kind { Pixel, Back, Wait, Key, Undo, Redo, Hint, Screen };
  Kind kind = Kind::Pixel;
  engine::Vector2 pixel{0.0f};  // Pixel: from the bottom-left corner
  double seconds = 0.0;         // Wait: game seconds
  // Key: the modifiers held, then the key pressed ("key:Ctrl+Z" is Ctrl then Z), on one frame.
  std::vector<engine::KeyCode> keys;
  ReplayScreen screen;  // Screen: the new size, its shape deciding the orientation
  bool operator==(const ReplayToken&) const = default;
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
  // Played after `screenTaps`: pixels go through the event system (buttons, toggles, sliders) and on to
  // the board, each when the game is ready for input and no panel is half open; `back` presses the back
  // key on one frame (also when ready); `wait:S` lets S game seconds pass; `key:NAME` presses a key by
  // SDL's name (`key:Left`, `key:Tab`, `key:Ctrl+Z`: modifiers held, then the key) on one frame; `undo`,
  // `redo` and `hint` work as their buttons; `screen:WxH` turns or resizes the screen at once (taller than
  // wide is portrait), as a device turning or a window resized does.
  std::vector<ReplayToken> tokens;
  // The scene index a level file runs as: by default its index in the campaign, else 1. Campaign index
  // arguments always run as their own scene; "0" runs the main menu.
  std::optional<int> scene;
  // Lets LoadLevel go ahead: the run goes on in the next scene until the tokens are used up and it comes
  // to rest. Without it a run ends at the first LoadLevel.
  bool follow = false;
  // Game seconds a tap may wait for the game to be ready, and the end of the run to come to rest; a
  // stuck run stops there.
  double secondsPerTap = 60.0;
  // Called once the run has come to rest (or stopped), before the report is built, with the run's runtime:
  // `replay --screenshot` draws the screen there. No game time passes in it.
  std::function<void(engine::Runtime& runtime)> atRest;
};

class ReplayRunner {
 public:
  using Json = nlohmann::ordered_json;

  explicit ReplayRunner(ReplaySettings settings);

  // False when the level cannot be loaded or built; every problem is then in `errors` and there is no report.
  bool Run(game::ContentErrors& errors);
  // Runs `level`, already read and validated from the file `settings.level` names, without reading the
  // file again.
  bool Run(const game::LevelData& level, game::ContentErrors& errors);
  const Json& report() const { return report_; }
  // The errors the game logged while the run's first scene was built and ran its first frame, in order.
  const std::vector<std::string>& startErrors() const { return startErrors_; }

  // The frame steps a run takes, in seconds: from a thousandth of a second to a whole one.
  static constexpr double kMinStep = 1.0 / 1000.0;
  static constexpr double kMaxStep = 1.0;
  // The game speeds (GameSpeedMultiplier) a run takes.
  static constexpr double kMinSpeed = 0.1;
  static constexpr double kMaxSpeed = 100.0;
  // A wait token lasts at most this much game time, and at most kMaxWaitFrames frames of the run's step.
  static constexpr double kMaxWaitSeconds = 4.0 * 3600.0;
  static constexpr long long kMaxWaitFrames = 1'000'000;
  // Board points and pixels lie within this distance of the origin on each axis.
  static constexpr double kMaxCoordinate = 1'000'000.0;
  // The highest scene index a level file runs as.
  static constexpr int kMaxScene = 400;

  // "1/60" or "0.02": a frame step in seconds, from kMinStep to kMaxStep.
  static std::optional<double> ParseStep(std::string_view text);
  // "x,z x,z ...": whole or decimal board coordinates (each within kMaxCoordinate), separated by spaces;
  // nothing for a malformed list.
  static std::optional<std::vector<engine::Vector2>> ParseTaps(std::string_view text);

  // "px,py", "back", "wait:S" (S from 0 to kMaxWaitSeconds), "key:NAME", "undo", "redo" and "hint"
  // separated by spaces; nothing, with the bad token in `bad`, when one is not.
  static std::optional<std::vector<ReplayToken>> ParseTokens(std::string_view text, std::string* bad = nullptr);
  // The longest wait token a run with frame `step` takes, in game seconds.
  static double LongestWait(double step);

  // "WxH": positive whole pixel counts up to 16384 each.
  static std::optional<ReplayScreen> ParseScreen(std::string_view text);

  // Ready for a tap: nothing counted moves, the selected hero stands still with no walk started or
  // queued, and the level's intro, if any, has ended.
  static bool ReadyForInput();
  // Ready for a player's token: no scene change under way, and in a level ReadyForInput() while it is
  // neither cleared nor lost; in every scene no panel is between scale 0 and 1.
  static bool ReadyForTokens();
  // The run's result now: "cleared", "dead" or "playing".
  static std::string CurrentResult();
  // The result of a run ended by the level's first LoadLevel call, which asked for `requestedIndex`.
  static std::string ResultAtLoadLevel(int requestedIndex);
  // A tap at a board point, as the input manager sends it: ResetTargetDestination, then MovePlayer((x, 0, z)).
  static void SendTap(const engine::Vector2& point);

 private:
  // The level files of scenes 1..N for this run, and the scene it starts in; false with the problem in
  // `errors`.
  bool ChooseScenes(std::vector<std::filesystem::path>& files, int& scene, game::ContentErrors& errors) const;
  bool RunScenes(game::SceneBuilder& builder, const std::vector<std::filesystem::path>& files, int scene,
                 game::ContentErrors& errors);

  ReplaySettings settings_;
  Json report_;
  std::vector<std::string> startErrors_;
};

}  // namespace tools
