// The parts of a run's report that tell the scene rather than the board: the scene index, the game's
// static state, the LoadLevel call that ended the run, the preferences, the interface, solution mode, the
// live hint and the taps against par and the best. The replay report and the browser's live report share them.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Runtime.h"

namespace game {
class GameManager;
}  // namespace game

namespace tools {

class SceneReport {
 public:
  using Json = nlohmann::ordered_json;

  // The board's outcome: "dead" once a hero died, else "cleared" once the level is, else (also without a
  // level) "playing".
  static std::string Result(const game::GameManager* manager);

  // "scene", "gameSpeedMultiplier", "doLevelIntro", "loadLevel" (given: the call's index and time, or
  // null), "prefs", "ui" (with rects when asked) and "solution".
  static void AddScene(Json& report, engine::Runtime& runtime, Json loadLevel, bool withRects);
  // "hint": the point the last live hint marked, and "hintText": its text, while they stand (else null).
  static void AddHint(Json& report);
  // "record": in a level, {"taps": the count its interface shows, "par": the recorded solution's length,
  // "best": the fewest taps it was cleared in so far}, par and best null when there is none; else null.
  static void AddRecord(Json& report);
};

}  // namespace tools
