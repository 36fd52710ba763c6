// Starts the analytics service once per run and publishes whether it may be used: every analytics event
// of the game is sent only while `analyticsReady` is true.
#pragma once

#include <atomic>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class AnalyticsInit : public engine::Component {
 public:
  // Written once, false to true, by the dependency check's continuation, which may run on a worker
  // thread of the service; read on the main thread. It outlives scenes.
  static inline std::atomic<bool> analyticsReady{false};

  // The first one of the run asks the service to check its dependencies; every later one does nothing,
  // also while that check is still under way or after it failed (nothing is sent for the rest of the run).
  void Start() override;

  // Logs `eventName` with the service's level-name parameter set to `sceneIndex`, only while ready.
  static void LogLevelEvent(std::string_view eventName, int sceneIndex);

  // Back to the state at program start (tests only; a check still running must have completed).
  static void ResetForTests();

 private:
  static inline std::atomic<bool> checkStarted_{false};
};

}  // namespace game
