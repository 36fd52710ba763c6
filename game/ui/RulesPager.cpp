// Paging through the rules.
#include "game/ui/RulesPager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/SoundSettings.h"

namespace game {

// Shows one page of the rules at a time, back at the first whenever it is enabled, with every move
// going through ShowPage so that pages, buttons and number change together.
void RulesPager::OnEnable() {
  ShowPage(0);
}

void RulesPager::Next() {
  SoundSettings::Click();
  ShowPage(page_ + 1);
}

void RulesPager::Previous() {
  SoundSettings::Click();
  ShowPage(page_ - 1);
}

void RulesPager::ShowPage(int index) {
  if (pages.empty()) {
    return;
  }
  // Needs at least one page, as the upper bound would otherwise be -1, below the lower. With 5
  // pages, asking for index 5 stays on 4.
  page_ = std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    pages[i]->SetActive(static_cast<int>(i) == page_);
  }
  if (previous != nullptr) {
    previous->SetInteractable(page_ > 0);
  }
  if (next != nullptr) {
    next->SetInteractable(page_ + 1 < static_cast<int>(pages.size()));
  }
  if (pageNumber != nullptr) {
    pageNumber->SetText("Page " + std::to_string(page_ + 1) + " of " + std::to_string(pages.size()));
  }
}

}  // namespace game
