// Screen fade timing.
#include "game/ui/ScreenFader.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ScreenOverlay.h"
#include "game/turns/GameManager.h"

namespace game {

// Works out the overlay's opacity from the clock instead of stepping it each frame: a fade is kept
// as two values, a start time and a length, and fadeFactor derives the present value from them.
// Start and Fade both run FadeRoutine, which waits and then has StartFadeFactor record the fade. A
// length of 0 means that no fade runs and the factor is simply the target.
void ScreenFader::Start() {
  color.a = startAlpha;
  StartCoroutine(FadeRoutine(targetAlpha, timeToFade, delay));
}

void ScreenFader::LateUpdate() {
  engine::ScreenOverlay::Set(CurrentColor());
}

void ScreenFader::Fade(float pTargetAlpha, float pTimeToFade, float pDelay) {
  StartCoroutine(FadeRoutine(pTargetAlpha, pTimeToFade, pDelay));
}

engine::Coroutine ScreenFader::FadeRoutine(float pTargetAlpha, float pTimeToFade, float pDelay) {
  // With a multiplier of 2 a delay of 1 second lasts half a second. The multiplier is read again
  // after the wait, so a change in between still affects the fade's length.
  co_await engine::WaitForSeconds(pDelay / GameManager::GameSpeedMultiplier);
  StartFadeFactor(pTargetAlpha, pTimeToFade / GameManager::GameSpeedMultiplier);
}

void ScreenFader::StartFadeFactor(float target, float seconds) {
  // Must come before the other fields change, because fadeFactor reads them; this lets a new fade
  // go on from the present value without a jump.
  fadeFrom_ = fadeFactor();
  fadeTo_ = target;
  fadeStart_ = engine::Time::realtimeAsDouble();
  fadeDuration_ = seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

float ScreenFader::fadeFactor() const {
  if (fadeDuration_ <= 0.0) {
    return fadeTo_;
  }
  const double progress = (engine::Time::realtimeAsDouble() - fadeStart_) / fadeDuration_;
  return engine::Mathf::Lerp(fadeFrom_, fadeTo_, static_cast<float>(progress));
}

void ScreenFader::EndFadeNow() {
  fadeFrom_ = fadeTo_;
  fadeDuration_ = 0.0;
}

void ScreenFader::ShowBoardNow() {
  // Both ends are set, so a start fade still waiting for its delay later runs from the target to
  // the target and changes nothing on screen.
  fadeFrom_ = targetAlpha;
  fadeTo_ = targetAlpha;
  fadeDuration_ = 0.0;
}

bool ScreenFader::IsFading() const {
  return fadeDuration_ > 0.0 && engine::Time::realtimeAsDouble() - fadeStart_ < fadeDuration_;
}

engine::Color ScreenFader::CurrentColor() const {
  return engine::Color{color.r, color.g, color.b, color.a * fadeFactor()};
}

}  // namespace game
