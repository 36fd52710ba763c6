// The fingers on a touch screen as Input numbers them: a platform's finger ids (SDL's, the browser's) to
// the smallest free number, as touch screens count fingers, and the first finger down as the primary
// pointer too (mouse button 0), until it lifts.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

class TouchTracker {
 public:
  // Positions are pixels from the screen's bottom-left corner. A second Down for a finger already down,
  // and a Move or Up of a finger that went down before the tracker listened, change nothing.
  void Down(std::int64_t finger, const Vector2& position);
  void Move(std::int64_t finger, const Vector2& position);
  void Up(std::int64_t finger, const Vector2& position, bool cancelled = false);
  // Whether the finger went down in this frame: its release must then wait for the next frame, or the
  // game would see a touch that begins and ends unseen.
  bool BeganThisFrame(std::int64_t finger) const;

 private:
  int Number(std::int64_t finger) const;

  struct Finger {
    std::int64_t platformId;
    int number;
  };
  std::vector<Finger> fingers_;
  int primary_ = -1;  // the number of the finger that is also the primary pointer, or -1
};

}  // namespace engine
