// What images and texts share: a colour, whether presses hit it, and a fade factor that multiplies the
// colour's alpha when drawn and can be faded over time.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color;
  // When true, the graphic takes presses that land on it (and blocks what lies below).
  bool raycastTarget = true;

  // Moves the fade factor linearly from its current value to `alpha` within `duration` seconds, of real
  // time when `ignoreTimeScale` is true and of game time otherwise. A new fade replaces a running one; a
  // duration of zero or less sets the factor at once. The factor is exactly `alpha` once the time is up.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The fade factor now (1 until a fade or SetAlpha changes it).
  float GetAlpha() const;
  // Sets the fade factor at once, ending any fade.
  void SetAlpha(float alpha);
  bool IsFading() const;

  // Multiplies the colour when drawn; a selectable widget shows its state through it.
  Color tint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  // The colour to draw with: colour × tint, alpha also × fade factor.
  Color DrawColor() const { return DrawColorOf(color); }
  // The same for another base colour, such as a text run's.
  Color DrawColorOf(const Color& base) const;

  RectTransform* rectTransform() const;

 private:
  double Now() const;

  float alpha_ = 1.0f;
  Color tint_;
  bool fading_ = false;
  bool fadeRealtime_ = false;
  float fadeFrom_ = 1.0f;
  float fadeTo_ = 1.0f;
  double fadeStart_ = 0.0;
  double fadeDuration_ = 0.0;
};

}  // namespace engine
