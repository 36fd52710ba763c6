// Analytics start-up and the level events sent through the service.
#include "game/support/AnalyticsInit.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsService.h"

namespace game {

void AnalyticsInit::Start() {
  if (analyticsReady || checkStarted_.exchange(true)) {
    return;
  }
  engine::AnalyticsService& service = engine::AnalyticsService::Current();
  service.CheckAndFixDependenciesAsync([&service](engine::DependencyStatus status) {
    // Runs on the service's thread: it touches only the service and the atomic flag (and the log).
    if (status == engine::DependencyStatus::Available) {
      service.InitializeDefaultApp();
      analyticsReady = true;
    } else {
      engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                         engine::DependencyStatusName(status));
    }
  });
}

void AnalyticsInit::LogLevelEvent(std::string_view eventName, int sceneIndex) {
  if (!analyticsReady) {
    return;
  }
  const engine::AnalyticsParameter level{std::string(engine::AnalyticsService::kParameterLevelName),
                                         static_cast<std::int64_t>(sceneIndex)};
  engine::AnalyticsService::Current().LogEvent(eventName, {&level, 1});
}

void AnalyticsInit::ResetForTests() {
  analyticsReady = false;
  checkStarted_ = false;
}

}  // namespace game
