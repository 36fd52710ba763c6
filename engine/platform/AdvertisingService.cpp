// The advertising service in use.
#include "engine/platform/AdvertisingService.h"

#include "engine/platform/DesktopAdvertisingService.h"

namespace engine {
namespace {
// Holds a replaceable, unowned service pointer for each thread and falls back to the desktop
// service while it is null. An installation is therefore seen only by the thread that made it.
AdvertisingService*& Installed() {
  static thread_local AdvertisingService* service = nullptr;
  return service;
}
}  // namespace

const char* ShowResultName(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      return "failed";
    case ShowResult::Skipped:
      return "skipped";
    case ShowResult::Finished:
      return "finished";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "failed";
}

AdvertisingService& AdvertisingService::Current() {
  if (AdvertisingService* service = Installed()) {
    return *service;
  }
  return DesktopAdvertisingService::Get();
}

AdvertisingService* AdvertisingService::Install(AdvertisingService* service) {
  AdvertisingService* previous = Installed();
  Installed() = service;
  // Lets a temporary installer put the earlier service back.
  return previous;
}

}  // namespace engine
