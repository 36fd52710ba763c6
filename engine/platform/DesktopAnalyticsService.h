// The desktop's analytics service: every event is appended as one JSON line (name, parameters, time) to
// "analytics.jsonl" in the data directory and never sent anywhere.
#pragma once

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/AnalyticsService.h"

namespace engine {

class DesktopAnalyticsService final : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  static DesktopAnalyticsService& Get();
  ~DesktopAnalyticsService() override;

  // The check runs on a worker thread: available when the data directory exists (the file is created
  // at the first event), UnavailableMissing otherwise.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
  void InitializeDefaultApp() override {}
  // Appends and flushes one line, so a crash loses no earlier event. A failed write is a warning.
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

  // Waits for the dependency checks started so far.
  void WaitForChecks();

  static std::filesystem::path FilePath();

 private:
  std::mutex mutex_;
  std::vector<std::thread> checks_;
};

}  // namespace engine
