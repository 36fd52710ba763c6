// The JSON report of a headless run: the outcome, and every hero, enemy, waypoint and switch of the board
// at that moment, with the log written during the run.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
class Camera;
class Scene;
}

namespace tools {

class BoardReport {
 public:
  using Json = nlohmann::ordered_json;

  struct Outcome {
    std::string result = "playing";  // "cleared", "dead" or "playing"
    int taps = 0;
    long long frames = 0;
  };

  // Heroes, enemies and waypoints in scene order, which is file order. Positions are [x, y, z] rounded to
  // three decimals. With a camera, each waypoint also gets "screen": its centre's pixel [px, py] from the
  // bottom-left corner (three decimals), or null when it is behind the camera.
  static Json Build(const engine::Scene& scene, const Outcome& outcome, const std::vector<engine::LogEntry>& log,
                    const engine::Camera* screenCamera = nullptr);
  static Json Position(float x, float y, float z);
  // A board point [x, z], rounded as positions are.
  static Json BoardPoint(float x, float z);
};

}  // namespace tools
