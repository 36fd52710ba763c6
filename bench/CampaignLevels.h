// The campaign as the benchmarks load it, and the level that stands for "the largest level".
#pragma once

#include <optional>

#include "game/content/Campaign.h"

namespace bench {

class CampaignLevels {
 public:
  // The campaign of the default content directory; none when it cannot be read.
  static std::optional<game::Campaign> Load();
  // The scene index of the level with the most waypoints (the first of them on a tie).
  static int Largest(const game::Campaign& campaign);
};

}  // namespace bench
