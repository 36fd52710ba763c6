// The page's history entries for the game's panels and levels, and the browser's Back on them.
#include "app/WebBackHistory.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/web/WebServices.h"
#include "game/editor/LevelEditorScreen.h"
#include "game/turns/GameManager.h"
#include "game/ui/AdQuestionPanel.h"
#include "game/ui/LevelMenuManager.h"
#include "game/ui/ModalShade.h"
#include "game/ui/RateManager.h"

extern "C" {
void bm_history_depth(int depth);
}

namespace app {
namespace {

constexpr int kSettleFrames = 3;
// About five seconds at sixty frames a second: far longer than any fade into the main menu.
constexpr int kSceneLoadFrames = 300;

}  // namespace

int WebBackHistory::OpenPanels(engine::Runtime& runtime) {
  int open = 0;
  for (engine::Scene* scene : {&runtime.scenes().persistentScene(), &runtime.scenes().activeScene()}) {
    shades_.clear();
    scene->FindObjectsOfType(shades_);
    for (const game::ModalShade* shade : shades_) {
      for (const engine::GameObject* panel : shade->panels) {
        if (panel == nullptr || !panel->activeInHierarchy() || panel->IsMarkedForDestroy()) {
          continue;
        }
        const float scale = std::fabs(panel->transform().localScale().x);
        if (scale == 1.0f) {
          ++open;
        } else if (scale > 0.0f) {
          return -1;
        }
      }
    }
    questions_.clear();
    scene->FindObjectsOfType(questions_);
    for (const game::AdQuestionPanel* question : questions_) {
      open += question->IsOpen() ? 1 : 0;
    }
  }
  // The level editor's screen covers the menu it was opened from.
  if (const game::LevelEditorScreen* editor = game::LevelEditorScreen::Instance; editor != nullptr && editor->IsOpen()) {
    ++open;
  }
  if (const game::RateManager* rate = game::RateManager::Instance; rate != nullptr && rate->canvas() != nullptr) {
    const engine::Animator* animator = rate->gameObject().GetComponentInChildren<engine::Animator>(true);
    const bool shown = rate->canvas()->activeInHierarchy();
    const bool visible = animator != nullptr && animator->GetBool("Visible");
    if (shown != visible) {
      return -1;  // on its way out
    }
    open += shown ? 1 : 0;
  }
  return open;
}

int WebBackHistory::Depth(engine::Runtime& runtime) {
  const int panels = OpenPanels(runtime);
  if (panels < 0) {
    return -1;
  }
  return panels + (runtime.scenes().GetActiveSceneIndex() != 0 ? 1 : 0);
}

void WebBackHistory::Back(engine::Runtime& runtime) {
  told_ = -1;  // the page waits for the count after every Back, even when it stays as it was
  settleFrames_ = kSettleFrames;
  const int scene = runtime.scenes().GetActiveSceneIndex();
  if (OpenPanels(runtime) == 0 && scene != 0) {
    if (game::GameManager* manager = game::GameManager::Instance) {
      manager->LoadLevel(0, game::LevelMenuManager::kTimeToLoadLevel);
      sceneLeft_ = scene;
      leavingSceneFrames_ = kSceneLoadFrames;
      return;
    }
  }
  services_.Back();
}

void WebBackHistory::Update(engine::Runtime& runtime) {
  if (settleFrames_ > 0) {
    --settleFrames_;
    return;
  }
  if (leavingSceneFrames_ > 0) {
    if (runtime.scenes().GetActiveSceneIndex() == sceneLeft_) {
      --leavingSceneFrames_;
      return;
    }
    leavingSceneFrames_ = 0;
  }
  const int depth = Depth(runtime);
  if (depth >= 0 && depth != told_) {
    told_ = depth;
    bm_history_depth(depth);
  }
}

}  // namespace app
