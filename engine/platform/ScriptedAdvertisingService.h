// An advertising service for tests: the test says whether the placement is ready and how a shown
// advertisement ends, and can hold the outcome back until it delivers it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AdvertisingService.h"

namespace engine {

class ScriptedAdvertisingService final : public AdvertisingService {
 public:
  bool ready = true;
  ShowResult outcome = ShowResult::Finished;
  // When false, Show only records the request and the outcome waits for Deliver().
  bool deliverAtOnce = true;

  bool IsReady(const std::string& placementId) override;
  void Show(const std::string& placementId, ShowOptions options) override;

  // Calls the held callback with `outcome`; false when nothing is waiting.
  bool Deliver();

  const std::vector<std::string>& readyQueries() const { return readyQueries_; }
  const std::vector<std::string>& shown() const { return shown_; }

 private:
  std::vector<std::string> readyQueries_;
  std::vector<std::string> shown_;
  std::function<void(ShowResult)> pending_;
};

}  // namespace engine
