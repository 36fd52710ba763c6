// Pointer, touch and key state for the current frame, fed by a backend (window, replay or test) after
// BeginFrame. Positions are pixels from the bottom-left corner of the screen.
#pragma once

#include <vector>

#include "engine/math/Types.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
  TouchPhase phase = TouchPhase::Began;
};

// The keys the game reads. A gamepad is read as keys too (its d-pad and stick as arrows, A as Return, B as
// Escape, Start as M, shoulders as Tab, triggers as Plus and Minus), so every control works the same from both.
enum class KeyCode {
  Escape,
  Space,
  Return,
  Backspace,
  F12,
  Left,
  Right,
  Up,
  Down,
  W,
  A,
  S,
  D,
  Tab,
  Shift,
  Ctrl,
  Alt,
  R,
  H,
  C,
  Z,
  Y,
  Home,
  Plus,
  Minus,
  F11,
  M,
  Count
};

// The modifier keys held with a key's press.
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

class Input {
 public:
  // The primary pointer (mouse button 0, or the first touch on touch screens).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition() { return Vector3(mousePosition_, 0.0f); }
  static Vector2 mouseScrollDelta() { return scrollDelta_; }

  static int touchCount() { return static_cast<int>(touches_.size()); }
  static const Touch& GetTouch(int index) { return touches_.at(static_cast<std::size_t>(index)); }
  static const std::vector<Touch>& touches() { return touches_; }

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // The modifiers that went with this frame's press of `key` (none when it did not go down). A modifier
  // and a key pressed and let go within one frame are not held any more when the frame's steps run, so
  // chords are read here rather than from GetKey.
  static KeyModifiers GetKeyDownModifiers(KeyCode key);
  // This frame's press of `key` has been answered: GetKeyDown no longer reports it until the next frame.
  static void UseKeyDown(KeyCode key);

  // Backend side.
  static void BeginFrame();  // clears this frame's edges and deltas, drops touches that ended
  static void Reset();
  static void SetMousePosition(const Vector2& position);
  static void PressMouseButton(int button);
  static void ReleaseMouseButton(int button);
  static void AddScroll(const Vector2& delta);
  static void BeginTouch(int fingerId, const Vector2& position);
  static void MoveTouch(int fingerId, const Vector2& position);
  static void EndTouch(int fingerId, const Vector2& position, bool cancelled = false);
  // With the modifiers held now.
  static void PressKey(KeyCode key);
  // With the modifiers its own event reports (a window knows them even when it missed their presses).
  static void PressKey(KeyCode key, KeyModifiers modifiers);
  static void ReleaseKey(KeyCode key);

 private:
  static constexpr int kButtons = 3;
  static constexpr int kKeys = static_cast<int>(KeyCode::Count);
  static Touch* FindTouch(int fingerId);

  static inline thread_local bool buttonHeld_[kButtons] = {};
  static inline thread_local bool buttonDown_[kButtons] = {};
  static inline thread_local bool buttonUp_[kButtons] = {};
  static inline thread_local bool keyHeld_[kKeys] = {};
  static inline thread_local bool keyDown_[kKeys] = {};
  static inline thread_local bool keyUp_[kKeys] = {};
  static inline thread_local KeyModifiers keyDownModifiers_[kKeys] = {};
  static inline thread_local Vector2 mousePosition_{0.0f};
  static inline thread_local Vector2 scrollDelta_{0.0f};
  static inline thread_local std::vector<Touch> touches_;
};

}  // namespace engine
