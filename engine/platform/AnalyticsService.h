// The analytics service: an asynchronous check of its dependencies, its default application instance,
// and events with a name and integer parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The outcome of the dependency check; only Available lets the service be used.
enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

struct AnalyticsParameter {
  std::string name;
  std::int64_t value = 0;
};

class AnalyticsService {
 public:
  // The service's standard names.
  static constexpr std::string_view kEventLevelStart = "level_start";
  static constexpr std::string_view kEventLevelEnd = "level_end";
  static constexpr std::string_view kParameterLevelName = "level_name";

  AnalyticsService() = default;
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;
  virtual ~AnalyticsService() = default;

  // Checks (and where it can, fixes) what the service needs. Returns at once; `continuation` runs later
  // with the status, on a worker thread of the service.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
  // Obtains the default application instance; called once the dependencies are available. Any thread.
  virtual void InitializeDefaultApp() = 0;
  // Main thread only.
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;

  // The service in use: the installed one (the game installs the desktop service), else a service whose
  // check never completes, so that a program that installed none sends nothing.
  static AnalyticsService& Current();
  // Not owned; it must outlive its installation. Null restores the absent service.
  // Returns the one installed before (null for the default).
  static AnalyticsService* Install(AnalyticsService* service);
};

}  // namespace engine
