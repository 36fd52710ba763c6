// The show and hide animations of the menus' panels: each scales its panel between exactly 0 and exactly 1.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/AnimatorController.h"

namespace game {

class MenuAnimations {
 public:
  static constexpr float kShowSeconds = 0.25f;
  static constexpr float kHideSeconds = 0.2f;
  static constexpr std::string_view kFinishedHiddingEvent = "FinishedHidding";

  // Triggers "Show" and "Hide". A panel that opens as soon as it is activated starts in "Showing"; one that
  // waits for "Show" starts "Closed" at scale 0. With finishedHiddingEvent, the end of "Hiding" fires the
  // event "FinishedHidding".
  static std::shared_ptr<const engine::AnimatorController> TriggerPanel(bool showOnActivation,
                                                                        bool finishedHiddingEvent);
  // A flag (true shows, false hides) instead of triggers. With a content child, that child is switched
  // on while the panel shows and off once it has hidden.
  static std::shared_ptr<const engine::AnimatorController> FlagPanel(std::string_view flag,
                                                                     std::string_view contentChild = {});
  // A banner that pops up, stays a while and shrinks away by itself ("Level cleared"), on activation.
  static std::shared_ptr<const engine::AnimatorController> Banner();
};

}  // namespace game
