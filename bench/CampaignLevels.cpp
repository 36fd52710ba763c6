// Loading the campaign for the benchmarks and finding its largest level.
#include "bench/CampaignLevels.h"

#include <cstddef>

#include "game/content/LevelLoader.h"

namespace bench {

// Loads the campaign and compares its levels by waypoint count, dropping error details: a failed
// campaign comes back empty, an unreadable level is passed over.
std::optional<game::Campaign> CampaignLevels::Load() {
  game::ContentErrors errors;
  return game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
}

int CampaignLevels::Largest(const game::Campaign& campaign) {
  // Stays 1 when no level loads or none has waypoints.
  int best = 1;
  std::size_t most = 0;
  for (int i = 1; i <= campaign.levelCount(); ++i) {
    game::ContentErrors errors;
    const auto level = game::LevelLoader::Load(campaign.LevelFile(i), errors);
    // Counts of 5, 9 and 9 give level 2, since an equal count does not replace it.
    if (level && level->waypoints.size() > most) {
      most = level->waypoints.size();
      best = i;
    }
  }
  return best;
}

}  // namespace bench
