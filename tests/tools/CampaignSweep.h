// The campaign levels that a test walking every position of every level walks: all of them, except under
// the sanitizers, where only the levels that teach.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

#include "game/content/Campaign.h"
#include "game/content/ContentError.h"
#include "tools/LevelArgument.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BM_CAMPAIGN_SWEEP_UNDER_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BM_CAMPAIGN_SWEEP_UNDER_SANITIZER 1
#endif

namespace tests {

// The first thirty levels bring in every idea of the game one at a time on small boards; the later ones
// combine them on larger boards with ten to twenty times the positions.
inline constexpr std::size_t kTeachingLevels = 30;

#ifdef BM_CAMPAIGN_SWEEP_UNDER_SANITIZER
// Walking the later levels under the sanitizers costs many minutes of a core for code the first thirty run
// already; the ci build walks them all.
inline constexpr std::size_t kCampaignLevelsSwept = kTeachingLevels;
#else
inline constexpr std::size_t kCampaignLevelsSwept = static_cast<std::size_t>(-1);
#endif

// The campaign's level files in order, cut to the levels swept in this build.
inline std::optional<std::vector<std::filesystem::path>> SweptCampaign(game::ContentErrors& errors,
                                                                       std::size_t limit = kCampaignLevelsSwept) {
  auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors);
  if (levels && levels->size() > limit) {
    levels->resize(limit);
  }
  return levels;
}

}  // namespace tests
