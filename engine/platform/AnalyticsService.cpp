// The analytics service in use.
#include "engine/platform/AnalyticsService.h"

namespace engine {
namespace {

// Where no service is installed (test programs): the dependency check never completes, so nothing is sent.
class AbsentAnalyticsService final : public AnalyticsService {
 public:
  // The continuation is dropped without being called, so a caller must not block waiting for it.
  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> /*continuation*/) override {}
  void InitializeDefaultApp() override {}
  void LogEvent(std::string_view /*name*/, std::span<const AnalyticsParameter> /*parameters*/) override {}
};

// Returns a reference so that Install can write through it. The pointer is thread-local: a thread
// that has installed nothing sees null here, whatever other threads have installed.
AnalyticsService*& Installed() {
  static thread_local AnalyticsService* service = nullptr;
  return service;
}
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // The switch has no default, so compilers can warn about an unhandled enumerator; only a value
  // outside the enumeration gets here.
  return "UnavailableOther";
}

AnalyticsService& AnalyticsService::Current() {
  if (AnalyticsService* service = Installed()) {
    return *service;
  }
  // One stateless object serves every thread, and being static it outlives the call that returns a
  // reference to it.
  static AbsentAnalyticsService absent;
  return absent;
}

// Returning the old pointer lets a caller install a service for a while and then restore the
// earlier one, null included.
AnalyticsService* AnalyticsService::Install(AnalyticsService* service) {
  AnalyticsService* previous = Installed();
  Installed() = service;
  return previous;
}

}  // namespace engine
