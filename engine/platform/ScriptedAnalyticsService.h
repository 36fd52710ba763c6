// An analytics service for tests: it records events, lets the test choose the dependency status and
// complete the check when it likes, on the calling thread or on another one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace engine {

class ScriptedAnalyticsService final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };

  DependencyStatus status = DependencyStatus::Available;

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  void InitializeDefaultApp() override { ++defaultAppRequests_; }
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

  // Runs the waiting continuation with `status` on a new thread and waits for it; false when none waits.
  bool CompleteOnOtherThread();
  // Runs it on the calling thread.
  bool CompleteHere();

  int checkRequests() const { return checkRequests_; }
  int defaultAppRequests() const { return defaultAppRequests_; }
  const std::vector<Event>& events() const { return events_; }

 private:
  std::function<void(DependencyStatus)> pending_;
  int checkRequests_ = 0;
  int defaultAppRequests_ = 0;
  std::vector<Event> events_;
};

}  // namespace engine
