// The scripted analytics service of tests.
#include "engine/platform/ScriptedAnalyticsService.h"

#include <thread>
#include <utility>

namespace engine {

// Counts requests and records events; the dependency check only parks its continuation, which one
// of the two Complete methods later runs once, and a second check before that replaces it.
void ScriptedAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  ++checkRequests_;
  pending_ = std::move(continuation);
}

void ScriptedAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  events_.push_back(Event{std::string(name), {parameters.begin(), parameters.end()}});
}

bool ScriptedAnalyticsService::CompleteOnOtherThread() {
  if (!pending_) {
    return false;
  }
  auto continuation = std::move(pending_);
  pending_ = nullptr;
  // The join makes the call synchronous for the test. An exception leaving the continuation would
  // terminate the program here, whereas in CompleteHere it reaches the caller.
  std::thread worker([continuation = std::move(continuation), status = status] { continuation(status); });
  worker.join();
  return true;
}

bool ScriptedAnalyticsService::CompleteHere() {
  if (!pending_) {
    return false;
  }
  auto continuation = std::move(pending_);
  pending_ = nullptr;
  continuation(status);
  return true;
}

}  // namespace engine
