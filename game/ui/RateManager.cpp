// The store-rating question.
#include "game/ui/RateManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/turns/GameManager.h"
#include "game/ui/BoardHold.h"

namespace game {
namespace {
// Keeps one rating question across scene loads and opens and closes it in delayed steps. OpenPanel
// checks the stored flag and schedules OpenPanelActual, which shows the canvas, raises "Visible"
// and sets the flag. ClosePanel lowers "Visible" and schedules DeactivateCanvas, which switches
// the canvas off and releases the board. Until then Update keeps the board held.
constexpr float kCanvasOffDelay = 0.25f;
}

void RateManager::Awake() {
  // A later copy leaves before it registers, and as Instance is not that copy, its OnDestroy does
  // not unregister the first one.
  if (Instance != nullptr && Instance != this) {
    engine::Object::Destroy(&gameObject());
    return;
  }
  Instance = this;
  RatePromptHook::Register(this);
  if (auto* found = gameObject().GetComponentInChildren<engine::Canvas>(true)) {
    myCanvas = &found->gameObject();
    myCanvas->SetActive(false);
  }
  myAnimator = gameObject().GetComponentInChildren<engine::Animator>(true);
  engine::Object::DontDestroyOnLoad(gameObject());
}

void RateManager::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
    RatePromptHook::Unregister(this);
  }
}

void RateManager::Update() {
  if (myCanvas == nullptr || !myCanvas->activeSelf()) {
    return;
  }
  // Looked up afresh each frame, so a GameManager that replaces another while the question shows
  // is held too.
  if (GameManager::Instance != nullptr) {
    GameManager::Instance->menuOpen = true;
  }
}

bool RateManager::WantsBackKey() const {
  // "Visible" falls before the canvas goes off, so the back key is no longer taken while the
  // question is closing.
  return myCanvas != nullptr && myCanvas->activeInHierarchy() && myAnimator != nullptr && myAnimator->GetBool("Visible");
}

const engine::GameObject& RateManager::BackKeyLayer() const {
  return myCanvas != nullptr ? *myCanvas : gameObject();
}

void RateManager::OpenPanel(float delay) {
  // The flag is set on opening, not here, so a question whose delay never runs out can still be
  // asked later.
  if (engine::PlayerPrefs::GetInt(RATE_PANEL_OPEN_ONCE, 0) == 0) {
    Invoke("OpenPanelActual", delay, [this] { OpenPanelActual(); });
  }
}

void RateManager::OpenPanelActual() {
  if (myCanvas != nullptr) {
    myCanvas->SetActive(true);
  }
  if (myAnimator != nullptr) {
    myAnimator->SetBool("Visible", true);
  }
  // Stored with the next save of the preferences, not at once.
  engine::PlayerPrefs::SetInt(RATE_PANEL_OPEN_ONCE, 1);
}

std::string RateManager::StoreAddress() {
  return std::string(kStoreAddressPrefix) + engine::Application::identifier();
}

void RateManager::OpenAppStore() {
  engine::Application::OpenURL(StoreAddress());
  ClosePanel();
}

void RateManager::ClosePanel() {
  if (myAnimator != nullptr) {
    myAnimator->SetBool("Visible", false);
  }
  // The canvas stays on for this delay so that the hiding can be seen.
  Invoke("DeactivateCanvas", kCanvasOffDelay, [this] { DeactivateCanvas(); });
}

void RateManager::DeactivateCanvas() {
  if (myCanvas != nullptr) {
    myCanvas->SetActive(false);
  }
  // The board is free again, unless another panel is keeping it.
  BoardHold::Release();
}

}  // namespace game
