// The desktop's stand-in for a rewarded advertisement: the question "Show this level's solution?" with a
// show and a cancel button. Showing is the advertisement watched to the end; cancelling is skipping it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/platform/AdvertisingService.h"
#include "engine/ui/BackKeyTaker.h"

namespace engine {
class Button;
}

namespace game {

class AdQuestionPanel : public engine::Component, public engine::BackKeyTaker {
 public:
  static constexpr const char* kQuestion = "Show this level's solution?";

  // The question's window, hidden until the question is asked.
  engine::GameObject* questionPanel = nullptr;
  engine::Button* adShowButton = nullptr;
  engine::Button* adCancelButton = nullptr;

  // Hooks the buttons and becomes the desktop advertising service's question for this scene.
  void Awake() override;
  // The question goes with its scene, unanswered.
  void OnDestroy() override;

  bool IsOpen() const;

  // A canvas above every other interface of the scene, with the hidden question on it.
  static const engine::Prefab& Template();

 private:
  // The back key answers "Cancel".
  bool WantsBackKey() const override { return IsOpen(); }
  void TakeBackKey() override { Answer(engine::ShowResult::Skipped); }
  const engine::GameObject& BackKeyLayer() const override { return gameObject(); }

  void Open(std::function<void(engine::ShowResult)> answer);
  void Answer(engine::ShowResult result);

  std::function<void(engine::ShowResult)> answer_;
  bool registered_ = false;
};

}  // namespace game
