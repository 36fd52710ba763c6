// Per-frame input state.
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

namespace {
// Turns a backend's presses, releases, scrolling and touches into state that the game polls during
// a frame. A press or release updates a held flag that lasts, plus a one-frame edge flag that
// BeginFrame clears, so a backend calls BeginFrame first and feeds its events after it. Touches
// share one list and move through phases there; an ended one stays readable until the next
// BeginFrame. The state is thread-local, so feeding and reading must happen on the same thread.
// Button numbers outside 0 to 2 read as false and are ignored when fed, while key codes index the
// arrays unchecked.
bool ValidButton(int button) { return button >= 0 && button < 3; }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && buttonDown_[button]; }
bool Input::GetMouseButton(int button) { return ValidButton(button) && buttonHeld_[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && buttonUp_[button]; }

bool Input::GetKeyDown(KeyCode key) { return keyDown_[static_cast<int>(key)]; }
bool Input::GetKey(KeyCode key) { return keyHeld_[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return keyUp_[static_cast<int>(key)]; }
KeyModifiers Input::GetKeyDownModifiers(KeyCode key) {
  const int k = static_cast<int>(key);
  return keyDown_[k] ? keyDownModifiers_[k] : KeyModifiers{};
}

// Clears only the edge. The key still counts as held, so GetKey stays true and a repeated PressKey
// raises no new edge until the key is released.
void Input::UseKeyDown(KeyCode key) { keyDown_[static_cast<int>(key)] = false; }

void Input::BeginFrame() {
  std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
  std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
  std::fill(std::begin(keyDown_), std::end(keyDown_), false);
  std::fill(std::begin(keyUp_), std::end(keyUp_), false);
  scrollDelta_ = Vector2(0.0f);
  // Finished touches must go before the loop below, which would otherwise turn them back into
  // Stationary ones that no later event ends.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0.0f);
  }
}

// Held flags are cleared directly rather than through the release methods, so no Up edge is
// reported for what was down.
void Input::Reset() {
  std::fill(std::begin(buttonHeld_), std::end(buttonHeld_), false);
  std::fill(std::begin(keyHeld_), std::end(keyHeld_), false);
  mousePosition_ = Vector2(0.0f);
  touches_.clear();
  BeginFrame();
}

void Input::SetMousePosition(const Vector2& position) { mousePosition_ = position; }

void Input::PressMouseButton(int button) {
  if (!ValidButton(button)) {
    return;
  }
  // Only the change from up to down raises the edge. A press and release within one frame leave
  // both edges set and the held flag false, so a quick click is still seen.
  if (!buttonHeld_[button]) {
    buttonDown_[button] = true;
  }
  buttonHeld_[button] = true;
}

void Input::ReleaseMouseButton(int button) {
  if (!ValidButton(button)) {
    return;
  }
  if (buttonHeld_[button]) {
    buttonUp_[button] = true;
  }
  buttonHeld_[button] = false;
}

void Input::AddScroll(const Vector2& delta) { scrollDelta_ += delta; }

Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_) {
    // A finished touch is skipped, so an id reused within the same frame gets an entry of its own
    // beside the old one.
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) {
      return &t;
    }
  }
  return nullptr;
}

void Input::BeginTouch(int fingerId, const Vector2& position) {
  if (Touch* existing = FindTouch(fingerId)) {
    existing->position = position;
    return;
  }
  touches_.push_back(Touch{fingerId, position, Vector2(0.0f), TouchPhase::Began});
}

void Input::MoveTouch(int fingerId, const Vector2& position) {
  Touch* t = FindTouch(fingerId);
  if (t == nullptr) {
    return;
  }
  // Several moves in a frame add up: x going 10, 14, 19 gives 4 + 5 = 9.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A touch that began this frame keeps Began even when it moves, or its start would go unnoticed.
  if (t->phase != TouchPhase::Began) {
    t->phase = TouchPhase::Moved;
  }
}

void Input::EndTouch(int fingerId, const Vector2& position, bool cancelled) {
  Touch* t = FindTouch(fingerId);
  if (t == nullptr) {
    return;
  }
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
}

void Input::PressKey(KeyCode key) {
  PressKey(key, KeyModifiers{GetKey(KeyCode::Shift), GetKey(KeyCode::Ctrl), GetKey(KeyCode::Alt)});
}

void Input::PressKey(KeyCode key, KeyModifiers modifiers) {
  const int k = static_cast<int>(key);
  if (!keyHeld_[k]) {
    keyDown_[k] = true;
    keyDownModifiers_[k] = modifiers;
  }
  keyHeld_[k] = true;
}

void Input::ReleaseKey(KeyCode key) {
  const int k = static_cast<int>(key);
  if (keyHeld_[k]) {
    keyUp_[k] = true;
  }
  keyHeld_[k] = false;
}

}  // namespace engine
