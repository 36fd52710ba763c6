// Expanding one position of the search.
#include "tools/solver/PositionExpander.h"

namespace tools {

// Keeps a reference to the world, so the world must outlive the expander; the start taps are put
// in front of every way that is restored.
PositionExpander::PositionExpander(SolverWorld& world, std::vector<engine::Vector2> startTaps)
    : world_(world), startTaps_(std::move(startTaps)) {}

bool PositionExpander::Expand(const std::vector<engine::Vector2>& way, const std::string& fingerprint,
                              std::vector<TapResult>& out) {
  out.clear();
  // Restored first because the previous expansion may have left the world anywhere.
  if (!Restore(way, fingerprint)) {
    return false;
  }
  world_.TapPoints(points_);
  bool atPosition = true;
  for (const engine::Vector2& point : points_) {
    // Restoring waits until another point is to be tried, so a changing tap on the last point
    // costs no reload.
    if (!atPosition && !Restore(way, fingerprint)) {
      return false;
    }
    const TapOutcome outcome = world_.Tap(point);
    ++taps_;
    if (outcome == TapOutcome::Ready) {
      std::string after = world_.Fingerprint();
      if (after == fingerprint) {
        continue;  // nothing happened
      }
      // Moving `after` is fine here, since the comparison with the old fingerprint is done.
      out.push_back(TapResult{std::move(after), point, outcome});
    } else {
      out.push_back(TapResult{std::string(), point, outcome});
    }
    atPosition = false;
    if (outcome == TapOutcome::Cleared) {
      break;  // nothing shorter can come from this position
    }
  }
  return true;
}

bool PositionExpander::Restore(const std::vector<engine::Vector2>& way, const std::string& fingerprint) {
  full_ = startTaps_;
  full_.insert(full_.end(), way.begin(), way.end());
  const TapOutcome outcome = world_.Restart(full_);
  taps_ += static_cast<std::int64_t>(full_.size());
  // The fingerprint is compared only when the replay ended ready for a tap.
  return outcome == TapOutcome::Ready && world_.Fingerprint() == fingerprint;
}

}  // namespace tools
