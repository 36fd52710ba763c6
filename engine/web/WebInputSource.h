// Feeds engine::Input from the page's events: the mouse's left button as the primary pointer, the touch
// screen as the touch list (the first finger down is also the primary pointer; the browser's mouse events
// made from touches are suppressed, so a tap is counted once), the wheel as scrolling, the keyboard by the
// keys' names as SDL names them on the desktop, and Gamepad API pads as keys, mapped as on the desktop.
// Events arrive between frames and are handed over at the next Poll, in their order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/input/Input.h"
#include "engine/input/TouchTracker.h"
#include "engine/math/Types.h"

namespace engine {

class WebInputSource final : public InputSource {
 public:
  // Listens on the canvas named by the CSS selector (pointer, touch, wheel) and on the window (keys).
  explicit WebInputSource(std::string canvasSelector);
  WebInputSource(const WebInputSource&) = delete;
  WebInputSource& operator=(const WebInputSource&) = delete;
  ~WebInputSource() override;

  // CSS pixels to the screen's pixels, and the screen's height, for positions from the bottom-left.
  void SetPixelRatio(float pixelsPerCssPixel) { pixelRatio_ = pixelsPerCssPixel; }

  void Poll() override;

  // The page's Back (and the game's own back gesture) as the back key, pressed on one frame.
  void PressBack();

  // The event queue, public for the page's callbacks.
  struct Event {
    enum class Kind { MouseMove, MouseDown, MouseUp, Wheel, TouchBegin, TouchMove, TouchEnd, TouchCancel, KeyDown, KeyUp };
    Kind kind = Kind::MouseMove;
    Vector2 css{0.0f};  // CSS pixels from the canvas's top-left
    Vector2 wheel{0.0f};
    int id = 0;  // mouse button, the browser's touch identifier, or the key
  };
  void Push(const Event& event) { queue_.push_back(event); }
  // The key for a KeyboardEvent's `key`, or -1 when the game does not read it.
  static int KeyForName(const std::string& key);

 private:
  void Listen(WebInputSource* source);
  Vector2 ToScreen(const Vector2& css) const;
  bool MustWaitForNextFrame(const Event& event) const;
  void Handle(const Event& event);
  void PollGamepads();

  std::string canvas_;
  float pixelRatio_ = 1.0f;
  std::vector<Event> queue_;
  std::vector<Event> deferred_;
  std::vector<Event> pending_;  // kept between frames so that polling allocates nothing
  TouchTracker touches_;
  // Keys held by the pads' buttons and analog controls, counted so that two pads holding one key release
  // it only when both let go.
  std::array<int, static_cast<std::size_t>(KeyCode::Count)> padHolds_{};
  std::vector<std::array<bool, 24>> padState_;
};

}  // namespace engine
