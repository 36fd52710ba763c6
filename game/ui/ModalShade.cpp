// The shade behind modal panels.
#include "game/ui/ModalShade.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/ui/ShowSolutionButton.h"

namespace game {

// Fades a shade in behind the most open panel and puts other objects away meanwhile. Awake takes
// the shade from the first child, and Start can add the level's own extras to the hidden list.
// LateUpdate then measures the panels each frame, scales the shade's alpha, and switches the
// hidden objects only when the state flips between open and closed.
void ModalShade::Awake() {
  shade_ = gameObject().ChildCount() > 0 ? gameObject().ChildObject(0).GetComponent<engine::Image>() : nullptr;
  if (shade_ != nullptr) {
    fullAlpha_ = shade_->color.a;
  }
}

void ModalShade::Start() {
  if (!hideLevelExtras) {
    return;
  }
  std::vector<ShowSolutionButton*> offers;
  gameObject().scene().FindObjectsOfType(offers, true);
  for (ShowSolutionButton* offer : offers) {
    hidden.push_back(&offer->gameObject());
  }
  if (const LevelSolutionManager* solution = LevelSolutionManager::Instance;
      solution != nullptr && solution->tutorialCanvas != nullptr && solution->tutorialCanvas->transform().parent() != nullptr) {
    hidden.push_back(&solution->tutorialCanvas->transform().parent()->gameObject());
  }
}

// Takes the largest scale, ignoring its sign, and caps it at 1: panels at 0.4 and 1.1 give 1. An
// empty list gives 0.
float ModalShade::Openness(const std::vector<engine::GameObject*>& panels) {
  float open = 0.0f;
  for (const engine::GameObject* panel : panels) {
    if (panel != nullptr && panel->activeInHierarchy() && !panel->IsMarkedForDestroy()) {
      open = std::max(open, std::fabs(panel->transform().localScale().x));
    }
  }
  return std::min(open, 1.0f);
}

void ModalShade::LateUpdate() {
  const float open = Openness(panels);
  if (shade_ != nullptr) {
    if (shade_->gameObject().activeSelf() != (open > 0.0f)) {
      shade_->gameObject().SetActive(open > 0.0f);
    }
    // Computed from the alpha saved in Awake, not from the current one, which would shrink further
    // each frame. A full alpha of 0.6 at openness 0.5 gives 0.3.
    shade_->color.a = fullAlpha_ * open;
  }
  const bool hide = open > 0.0f;
  // Without this return, the next open frame would clear putAway_ and find the objects already
  // off, so none would come back.
  if (hide == hiding_) {
    return;
  }
  hiding_ = hide;
  if (hide) {
    // Only what was showing comes back: an object its owner had switched off stays off.
    putAway_.clear();
    for (engine::GameObject* object : hidden) {
      if (object != nullptr && object->activeSelf()) {
        object->SetActive(false);
        putAway_.push_back(object);
      }
    }
    return;
  }
  for (engine::GameObject* object : putAway_) {
    object->SetActive(true);
  }
  putAway_.clear();
}

}  // namespace game
