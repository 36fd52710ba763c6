// The silent replay of a level.
#include "game/hints/LevelRewind.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/audio/SoundManager.h"
#include "game/hints/PlayerView.h"
#include "game/turns/GameManager.h"
#include "game/ui/ScreenFader.h"

namespace game {
namespace {

// Everything a rewind switches off or changes for its length, put back as it was at the end.
class RewindScope {
 public:
  explicit RewindScope(engine::Runtime& runtime)
      : runtime_(runtime),
        renderer_(runtime.renderer()),
        input_(runtime.inputSource()),
        ui_(runtime.uiDispatcher()),
        speed_(GameManager::GameSpeedMultiplier),
        view_(PlayerView::Take()) {
    runtime.SetRenderer(nullptr);
    runtime.SetInputSource(nullptr);
    runtime.SetUiDispatcher(nullptr);
    if (SoundManager::Instance != nullptr) {
      SoundManager::Instance->silenced = true;
    }
  }
  RewindScope(const RewindScope&) = delete;
  RewindScope& operator=(const RewindScope&) = delete;
  ~RewindScope() {
    GameManager::GameSpeedMultiplier = speed_;
    if (SoundManager::Instance != nullptr) {
      SoundManager::Instance->silenced = false;
    }
    runtime_.SetUiDispatcher(ui_);
    runtime_.SetInputSource(input_);
    runtime_.SetRenderer(renderer_);
    view_.PutBack();
    if (GameManager::Instance != nullptr && GameManager::Instance->GetScreenFader() != nullptr) {
      GameManager::Instance->GetScreenFader()->EndFadeNow();
    }
  }

 private:
  engine::Runtime& runtime_;
  engine::FrameRenderer* renderer_;
  engine::InputSource* input_;
  engine::UiDispatcher* ui_;
  float speed_;
  PlayerView view_;
};

// Checked again after every frame of a wait, since a frame can clear the level or kill the hero. A
// missing manager counts as not playing, which keeps the calls that follow from using a null
// Instance.
bool Playing() {
  const GameManager* game = GameManager::Instance;
  return game != nullptr && !game->levelCleared && !game->IsPlayerDead();
}

}  // namespace

bool LevelRewind::Run(int sceneIndex, const std::vector<engine::Vector3>& taps,
                      const std::function<void(std::size_t)>& atRest) {
  engine::Runtime& runtime = engine::Runtime::Current();
  RewindScope scope(runtime);
  active = true;
  const bool intro = GameManager::DoLevelIntro;
  GameManager::DoLevelIntro = false;
  runtime.scenes().LoadScene(sceneIndex);
  // Only once the scene is built: what it shows of the player's game speed (the level menu's slider) is
  // read as it is built.
  GameManager::GameSpeedMultiplier = kSpeed;
  const bool built = runtime.scenes().GetActiveSceneIndex() == sceneIndex && GameManager::Instance != nullptr;
  if (built) {
    const auto cap = static_cast<long long>(std::ceil(kSecondsPerTap / kStep));
    // Two frames at least: the scene's start steps, and its start fade begun, so it can be ended.
    runtime.Frame(kStep);
    runtime.Frame(kStep);
    std::size_t played = 0;
    for (const engine::Vector3& tap : taps) {
      long long frames = 0;
      while (Playing() && !GameManager::Instance->IsReadyForInput() && frames++ < cap) {
        runtime.Frame(kStep);
      }
      if (!Playing()) {
        break;
      }
      if (atRest && GameManager::Instance->IsReadyForInput()) {
        atRest(played);
      }
      ++played;
      GameManager::Instance->ResetTargetDestination();
      GameManager::Instance->MovePlayer(tap);
    }
    long long frames = 0;
    while (Playing() && !GameManager::Instance->IsReadyForInput() && frames++ < cap) {
      runtime.Frame(kStep);
    }
    if (atRest && Playing() && GameManager::Instance->IsReadyForInput() && played == taps.size()) {
      atRest(played);
    }
  } else {
    GameManager::DoLevelIntro = intro;
  }
  active = false;
  return built;
}

}  // namespace game
