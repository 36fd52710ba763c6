// The campaign's end screen's lines.
#include "game/ui/CampaignEndSummary.h"

#include <optional>

#include "engine/ui/Text.h"
#include "game/persistence/PlayerDataSaveLoad.h"
#include "game/persistence/Records.h"

namespace game {

// Recounts the cleared and at-par levels whenever the component is enabled, then has two static
// functions word the totals, which depend on nothing but their arguments.
std::string CampaignEndSummary::ClearedLine(int cleared, int total) {
  if (cleared >= total) {
    return kAllClearedText;
  }
  return "The last level is cleared: " + std::to_string(cleared) + " of " + std::to_string(total) +
         " levels so far.";
}

std::string CampaignEndSummary::ParLine(int atPar, int total) {
  // With no levels, 0 >= 0 would claim every level at par; the total check gives "0 of 0" instead.
  if (total > 0 && atPar >= total) {
    return "Every level cleared at par!";
  }
  return "Cleared at par: " + std::to_string(atPar) + " of " + std::to_string(total) + " levels.";
}

void CampaignEndSummary::OnEnable() {
  const PlayerDataSaveLoad& save = PlayerDataSaveLoad::Instance();
  const Records& records = Records::Instance();
  int cleared = 0;
  int atPar = 0;
  for (const Level& level : levels) {
    cleared += save.IsLevelCleared(level.buildIndex) ? 1 : 0;
    const std::optional<int> best = records.Best(level.recordKey);
    // A level without a par or a record adds nothing here but stays in the total, so one such
    // level rules out the "every level" line.
    atPar += level.par > 0 && best && *best <= level.par ? 1 : 0;
  }
  const int total = static_cast<int>(levels.size());
  if (clearedText != nullptr) {
    clearedText->SetText(ClearedLine(cleared, total));
  }
  if (parText != nullptr) {
    parText->SetText(ParLine(atPar, total));
  }
}

}  // namespace game
