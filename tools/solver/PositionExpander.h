// Tries every tap from one position of the solver's search, in one world.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "tools/solver/SolverWorld.h"

namespace tools {

// What one tap from an expanded position did. A tap that ends the level has no fingerprint.
struct TapResult {
  std::string fingerprint;
  engine::Vector2 tap{0.0f};
  TapOutcome outcome = TapOutcome::Ready;
};

// Every tap point is tried from the position. A tap after which the fingerprint is what it was did nothing
// that matters (the fingerprint holds all that decides what happens next), so the world is still at the
// position and the next point is tried at once. After any other tap the position is restored by loading the
// level again and playing its way: the same taps from the same start reach the same position, which the
// fingerprint check on every restore confirms.
class PositionExpander {
 public:
  PositionExpander(SolverWorld& world, std::vector<engine::Vector2> startTaps);

  // The results of the taps that did something, in board order; trying stops at a tap that clears the
  // level. False when the position could not be reached again.
  bool Expand(const std::vector<engine::Vector2>& way, const std::string& fingerprint, std::vector<TapResult>& out);

  std::int64_t taps() const { return taps_; }

 private:
  bool Restore(const std::vector<engine::Vector2>& way, const std::string& fingerprint);

  SolverWorld& world_;
  std::vector<engine::Vector2> startTaps_;
  std::vector<engine::Vector2> points_;
  std::vector<engine::Vector2> full_;
  std::int64_t taps_ = 0;
};

}  // namespace tools
