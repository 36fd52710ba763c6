// The rewarded-video advertising service: whether a placement can be shown now, and showing it with a
// callback that receives the outcome once the advertisement closes.
#pragma once

#include <functional>
#include <string>

namespace engine {

// How a shown advertisement ended.
enum class ShowResult { Failed, Skipped, Finished };

const char* ShowResultName(ShowResult result);

struct ShowOptions {
  // Called exactly once, on the main thread, after the advertisement has closed.
  std::function<void(ShowResult)> resultCallback;
};

class AdvertisingService {
 public:
  AdvertisingService() = default;
  AdvertisingService(const AdvertisingService&) = delete;
  AdvertisingService& operator=(const AdvertisingService&) = delete;
  virtual ~AdvertisingService() = default;

  virtual bool IsReady(const std::string& placementId) = 0;
  virtual void Show(const std::string& placementId, ShowOptions options) = 0;

  // The service in use: the installed one, else the desktop service (a question instead of a video).
  static AdvertisingService& Current();
  // Not owned; it must outlive its installation. Null restores the desktop service.
  // Returns the one installed before (null for the default).
  static AdvertisingService* Install(AdvertisingService* service);
};

}  // namespace engine
