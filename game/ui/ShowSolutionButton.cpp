// The solution button of a level.
#include "game/ui/ShowSolutionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/hints/AdsManager.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/UiBuild.h"

namespace game {
namespace {
// Over the board and the tutorial panel, under the hero indicators.
constexpr int kSolutionButtonCanvasOrder = 6;
}  // namespace

void ShowSolutionButton::Awake() {
  if (button != nullptr) {
    button->onClick.AddListener([] {
      // The release that clicked is not also a tap on the board.
      if (GameManager::Instance != nullptr) {
        GameManager::Instance->usedPlayerLocator = true;
      }
      if (AdsManager::Instance != nullptr) {
        AdsManager::Instance->ShowRewardedAd();
      }
    });
  }
}

void ShowSolutionButton::LateUpdate() {
  if (button == nullptr) {
    return;
  }
  const LevelSolutionManager* solution = LevelSolutionManager::Instance;
  const bool offer = solution != nullptr && !solution->showSolution;
  if (button->gameObject().activeSelf() != offer) {
    button->gameObject().SetActive(offer);
  }
}

const engine::Prefab& ShowSolutionButton::Template() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "SolutionButtonCanvas";
    p.build = [](engine::GameObject& object) {
      object.AddComponent<engine::RectTransform>();
      object.AddComponent<engine::Canvas>().sortingOrder = kSolutionButtonCanvasOrder;
      ShowSolutionButton& offer = object.AddComponent<ShowSolutionButton>();
      engine::Button& offerButton =
          UiBuild::AddButton(object, "ShowSolutionButton", kLabel, {1.0f, 0.0f}, {300.0f, 110.0f});
      auto* rect = offerButton.GetComponent<engine::RectTransform>();
      rect->pivot = {1.0f, 0.0f};
      rect->anchoredPosition = {-40.0f, 40.0f};
      // Not in the keyboard's round: on the board the arrows step the hero.
      offerButton.navigation = engine::Selectable::Navigation::None;
      // Hidden until the solution manager has decided the mode of this load.
      offerButton.gameObject().SetActive(false);
      offer.button = &offerButton;
    };
    return p;
  }();
  return prefab;
}

}  // namespace game
