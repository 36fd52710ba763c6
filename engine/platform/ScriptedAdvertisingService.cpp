// The scripted advertising service of tests.
#include "engine/platform/ScriptedAdvertisingService.h"

#include <utility>

namespace engine {

// Records each request in call order and answers from the test's settings; Show parks the callback
// in pending_, and Deliver takes it out and runs it.
bool ScriptedAdvertisingService::IsReady(const std::string& placementId) {
  readyQueries_.push_back(placementId);
  return ready;
}

void ScriptedAdvertisingService::Show(const std::string& placementId, ShowOptions options) {
  shown_.push_back(placementId);
  pending_ = std::move(options.resultCallback);
  if (deliverAtOnce) {
    Deliver();
  }
}

bool ScriptedAdvertisingService::Deliver() {
  if (!pending_) {
    return false;
  }
  // Emptied before the call, so a callback that calls Show again keeps its new request.
  auto callback = std::move(pending_);
  pending_ = nullptr;
  callback(outcome);
  return true;
}

}  // namespace engine
