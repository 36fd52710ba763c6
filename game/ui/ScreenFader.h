// The full-screen overlay that fades in and out: one fade on scene start, and the fade to opaque before a
// scene change.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Types.h"

namespace game {

// The drawn opacity is the alpha of the overlay's colour times a separate fade factor, which starts at 1.
// A fade moves the factor linearly from its current value to the target in real time, so a paused or
// slowed game clock does not stall it; starting a fade replaces a running one. A renderer draws
// CurrentColor() over the whole screen; the fader publishes it as the screen overlay after every frame.
class ScreenFader : public engine::Component {
 public:
  // Scene data.
  float startAlpha = 1.0f;
  float targetAlpha = 0.0f;
  float delay = 0.0f;
  float timeToFade = 1.0f;
  engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};  // the overlay's colour; its alpha is set to startAlpha on start

  // Sets the colour's alpha to startAlpha and runs the start fade.
  void Start() override;
  // Hands the overlay as it looks this frame to the renderer.
  void LateUpdate() override;

  void Fade(float pTargetAlpha, float pTimeToFade, float pDelay);
  // Waits pDelay / GameSpeedMultiplier seconds, then starts a fade of the factor to pTargetAlpha within
  // pTimeToFade / GameSpeedMultiplier seconds of real time; it ends without waiting for the fade.
  engine::Coroutine FadeRoutine(float pTargetAlpha, float pTimeToFade, float pDelay);

  // The fade factor at this moment of real time.
  float fadeFactor() const;
  // The overlay as drawn now: the colour's red, green and blue with alpha × fade factor.
  engine::Color CurrentColor() const;
  bool IsFading() const;
  // Ends the running fade at its target at once (a level rebuilt without the player seeing it).
  void EndFadeNow();
  // Puts the overlay where the scene's start fade ends, at once, whether that fade runs or still waits for
  // its delay (a position put back in place shows the board as the player has been seeing it).
  void ShowBoardNow();

 private:
  void StartFadeFactor(float target, float seconds);

  float fadeFrom_ = 1.0f;
  float fadeTo_ = 1.0f;
  double fadeStart_ = 0.0;
  double fadeDuration_ = 0.0;
};

}  // namespace game
