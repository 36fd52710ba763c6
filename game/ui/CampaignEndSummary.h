// The campaign's end screen's account of the player's campaign: whether every level is cleared, and how
// many of them at par.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The end screen comes when the last level is cleared, which a player can reach with levels left behind
// (the two levels after the last cleared one are open). The lines are written from the save and the
// records each time the screen shows.
class CampaignEndSummary : public engine::Component {
 public:
  static constexpr const char* kAllClearedText = "Campaign complete! Every level is cleared.";

  struct Level {
    int buildIndex = 0;
    int par = 0;            // the level's recorded solution length; 0: none
    std::string recordKey;  // the name the level's records are kept under
  };

  // Scene data.
  engine::Text* clearedText = nullptr;  // optional
  engine::Text* parText = nullptr;      // optional
  std::vector<Level> levels;            // the campaign's, in its order

  void OnEnable() override;

  // "Campaign complete! Every level is cleared." or "The last level is cleared: 47 of 50 levels so far."
  static std::string ClearedLine(int cleared, int total);
  // "Cleared at par: 12 of 50 levels." or, with every one, "Every level cleared at par!"
  static std::string ParLine(int atPar, int total);
};

}  // namespace game
