// Platform fingers to Input's touches and primary pointer.
#include "engine/input/TouchTracker.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace engine {

// Maps platform finger ids to small numbers and forwards each finger's events to Input under its
// number. Down adds the mapping that Move, Up and BeganThisFrame look up, and Up removes it; an
// unknown finger gives -1. One finger at a time also drives mouse button 0.
int TouchTracker::Number(std::int64_t finger) const {
  for (const Finger& f : fingers_) {
    if (f.platformId == finger) {
      return f.number;
    }
  }
  return -1;
}

void TouchTracker::Down(std::int64_t finger, const Vector2& position) {
  if (Number(finger) >= 0) {
    return;
  }
  // Takes the lowest free number: with 0 and 2 in use, the search stops at 1.
  int number = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [number](const Finger& f) { return f.number == number; })) {
    ++number;
  }
  fingers_.push_back(Finger{finger, number});
  Input::BeginTouch(number, position);
  if (primary_ < 0) {
    primary_ = number;
    Input::SetMousePosition(position);
    Input::PressMouseButton(0);
  }
}

void TouchTracker::Move(std::int64_t finger, const Vector2& position) {
  const int number = Number(finger);
  if (number < 0) {
    return;
  }
  Input::MoveTouch(number, position);
  if (number == primary_) {
    Input::SetMousePosition(position);
  }
}

void TouchTracker::Up(std::int64_t finger, const Vector2& position, bool cancelled) {
  const int number = Number(finger);
  if (number < 0) {
    return;
  }
  Input::EndTouch(number, position, cancelled);
  // No remaining finger takes over as the pointer; the next Down does, even while others are still
  // held.
  if (number == primary_) {
    Input::SetMousePosition(position);
    Input::ReleaseMouseButton(0);
    primary_ = -1;
  }
  // Frees the number at once, though Input still lists the ended touch under it until its next
  // BeginFrame.
  fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.platformId == finger; }),
                 fingers_.end());
}

bool TouchTracker::BeganThisFrame(std::int64_t finger) const {
  const int number = Number(finger);
  if (number < 0) {
    return false;
  }
  return std::any_of(Input::touches().begin(), Input::touches().end(),
                     [number](const Touch& t) { return t.fingerId == number && t.phase == TouchPhase::Began; });
}

}  // namespace engine
