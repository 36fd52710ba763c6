// Colour and timed opacity fades of images and texts.
#include "engine/ui/Graphic.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Absorbs the rounding of a clock built from many small steps, as the timed sequences do.
constexpr double kClockTolerance = 1e-9;
}  // namespace

double Graphic::Now() const {
  return fadeRealtime_ ? Time::realtimeAsDouble() : Time::timeAsDouble();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  const float from = GetAlpha();
  if (duration <= 0.0f) {
    SetAlpha(alpha);
    return;
  }
  fadeRealtime_ = ignoreTimeScale;
  fadeFrom_ = from;
  fadeTo_ = alpha;
  fadeStart_ = Now();
  fadeDuration_ = duration;
  fading_ = true;
}

float Graphic::GetAlpha() const {
  if (!fading_) {
    return alpha_;
  }
  const double elapsed = Now() - fadeStart_;
  if (elapsed + kClockTolerance >= fadeDuration_) {
    return fadeTo_;
  }
  const double t = elapsed <= 0.0 ? 0.0 : elapsed / fadeDuration_;
  return static_cast<float>(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
}

void Graphic::SetAlpha(float alpha) {
  alpha_ = alpha;
  fading_ = false;
}

bool Graphic::IsFading() const {
  return fading_ && Now() - fadeStart_ + kClockTolerance < fadeDuration_;
}

Color Graphic::DrawColorOf(const Color& base) const {
  return Color{base.r * tint_.r, base.g * tint_.g, base.b * tint_.b, base.a * tint_.a * GetAlpha()};
}

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}

}  // namespace engine
