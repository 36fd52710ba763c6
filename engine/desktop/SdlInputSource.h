// Feeds engine::Input from SDL's events: the mouse's left button as the primary pointer, touch screens as
// the touch list (the first finger down is also the primary pointer, and SDL's mouse events made from
// touches are skipped so a tap is not counted twice), Escape and Android's back key as the back key, and
// the mouse wheel and trackpad pinches as scrolling, game controllers as keys (SdlGamepads). Events that are not input go to the listener.
#pragma once

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/desktop/SdlGamepads.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Types.h"

namespace engine {

class SdlInputSource final : public InputSource {
 public:
  using EventListener = std::function<void(const SDL_Event& event)>;

  // Scroll units given for a whole pinch of a trackpad across its width (SDL reports pinches as a change of
  // the fingers' normalised distance).
  static constexpr float kPinchScrollScale = 10.0f;

  void SetEventListener(EventListener listener) { listener_ = std::move(listener); }
  // Window coordinates (SDL's points) to pixels, for high-density screens.
  void SetPixelsPerPoint(float x, float y) { pixelsPerPoint_ = Vector2(x, y); }

  // Drains SDL's queue into Input.
  void Poll() override;
  void HandleEvent(const SDL_Event& event);

 private:
  // Window points (origin top-left) to pixels from the bottom-left.
  Vector2 FromWindow(int x, int y) const;
  Vector2 FromTouch(float x, float y) const;
  void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
  bool MustWaitForNextFrame(const SDL_Event& event) const;

  EventListener listener_;
  SdlGamepads gamepads_;
  int polls_ = 0;  // counted up to the frame that starts the controllers
  Vector2 pixelsPerPoint_{1.0f};
  std::vector<SDL_Event> deferred_;
  TouchTracker touches_;
};

}  // namespace engine
