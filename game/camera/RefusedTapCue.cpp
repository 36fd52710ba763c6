// The refused tap's mark and knock.
#include "game/camera/RefusedTapCue.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/audio/SoundManager.h"
#include "game/models/ModelNames.h"
#include "game/models/ModelPalette.h"

namespace game {
namespace {
// Reuses a single mark object for refused taps. Awake builds it, Show places it and restarts its
// age, and Update derives scale and opacity from that age until the mark switches itself off.
// Whether the mark object is active is the sole record of a cue in progress, so IsShowing and
// Update both rely on it.
constexpr float kLift = 0.05f;  // over the tile's lines and markers
constexpr float kStartScale = 0.7f;
constexpr float kEndScale = 1.05f;
constexpr float kStartAlpha = 0.95f;
}  // namespace

void RefusedTapCue::Awake() {
  Instance = this;
  mark_ = &gameObject().scene().CreateGameObject("refusedTap", &transform(), false);
  sprite_ = &mark_->AddComponent<engine::SpriteRenderer>(ModelNames::kRefusedTap, ModelPalette::kRefused);
}

void RefusedTapCue::OnDestroy() {
  // Another cue may have taken over Instance in its own Awake; clearing it then would lose the
  // live one.
  if (Instance == this) {
    Instance = nullptr;
  }
}

bool RefusedTapCue::IsShowing() const {
  return mark_ != nullptr && mark_->activeSelf();
}

void RefusedTapCue::Show(const engine::Vector3& tile) {
  if (mark_ == nullptr) {
    return;
  }
  // Resetting age, scale and opacity lets a second tap during the animation restart it at the new
  // tile.
  age_ = 0.0f;
  mark_->transform().SetPosition(tile + engine::Vector3(0.0f, kLift, 0.0f));
  mark_->transform().SetLocalScale(engine::Vector3(kStartScale));
  sprite_->color.a = kStartAlpha;
  if (!mark_->activeSelf()) {
    mark_->SetActive(true);
  }
  if (SoundManager::Instance != nullptr) {
    SoundManager::Instance->PlayTapRefused(tile);
  }
}

void RefusedTapCue::Update() {
  if (!IsShowing()) {
    return;
  }
  age_ += engine::Time::deltaTime();
  // The cap matters after a long frame: past 1 the easing curve would bend back down and shrink
  // the mark.
  const float t = std::min(age_ / kDuration, 1.0f);
  // Swells quickly at first, and fades out over the second half.
  const float ease = 1.0f - (1.0f - t) * (1.0f - t);
  // Halfway through, t = 0.5 gives ease 0.75 and a scale of 0.7 + 0.35 x 0.75, about 0.96.
  mark_->transform().SetLocalScale(engine::Vector3(kStartScale + (kEndScale - kStartScale) * ease));
  // The clamp holds full opacity up to t = 0.5; at t = 0.75 the factor is 0.5.
  sprite_->color.a = kStartAlpha * std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
  if (t >= 1.0f) {
    mark_->SetActive(false);
  }
}

}  // namespace game
