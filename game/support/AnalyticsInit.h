// The analytics start-up's published flag: analytics events are sent only while it is true.
#pragma once

#include <atomic>

#include "engine/core/Component.h"

namespace game {

// For now only the flag exists: nothing starts an analytics service yet, so the flag stays false and no
// analytics event is ever sent. Starting the service (its dependency check, which may complete on a worker
// thread and then sets the flag once, false to true) is later work; the flag is atomic for that reason.
class AnalyticsInit : public engine::Component {
 public:
  static inline std::atomic<bool> analyticsReady{false};
};

}  // namespace game
