// Expanding one position of the search.
#include "tools/solver/PositionExpander.h"

#include "engine/core/Snapshot.h"

namespace tools {

// The world is kept by reference and must outlive the expander. The start taps are played before a
// position's way on every replay, so ways are counted from where those taps end.
PositionExpander::PositionExpander(SolverWorld& world, std::vector<engine::Vector2> startTaps)
    : world_(world), startTaps_(std::move(startTaps)) {}

// Only the pointers are kept, so both containers must live through the expansions that follow.
void PositionExpander::HoldPositions(bool hold, const std::unordered_set<std::string_view>* known,
                                     std::vector<std::shared_ptr<engine::Snapshot>>* spare) {
  hold_ = hold;
  known_ = known;
  spare_ = spare;
}

// A failed capture leaves its reason in `problem_` and returns null, and the position is then one
// to be reached by replay.
std::shared_ptr<engine::Snapshot> PositionExpander::Hold() {
  std::shared_ptr<engine::Snapshot> held;
  if (spare_ != nullptr && !spare_->empty()) {
    held = std::move(spare_->back());  // its copies are refilled in place
    spare_->pop_back();
  } else {
    held = std::make_shared<engine::Snapshot>();
  }
  if (!world_.Capture(*held, problem_)) {
    return nullptr;
  }
  return held;
}

// `restore` is the only difference between the two ways of expanding. When it fails partway, `out`
// still holds the results gathered so far, so a caller must check the return value before using
// them.
template <class PutBack>
bool PositionExpander::TryTaps(PutBack restore, const std::string& fingerprint, std::vector<TapResult>& out) {
  out.clear();
  if (!restore()) {
    return false;
  }
  // Asked for only once the world stands at the position; the list then serves the whole loop,
  // though the taps move the world on.
  world_.TapPoints(points_);
  bool atPosition = true;
  for (const engine::Vector2& point : points_) {
    if (!atPosition && !restore()) {
      return false;
    }
    const TapOutcome outcome = world_.Tap(point);
    ++taps_;
    if (outcome == TapOutcome::Ready) {
      world_.Fingerprint(after_);
      if (after_ == fingerprint) {
        continue;  // nothing happened
      }
      // The capture has to happen now, while the world stands at the new position. `known_` does
      // not change during the loop, so two taps reaching the same new position each bring a
      // snapshot.
      std::shared_ptr<engine::Snapshot> held;
      if (hold_ && (known_ == nullptr || !known_->contains(after_))) {
        held = Hold();
      }
      out.push_back(TapResult{after_, point, outcome, std::move(held)});
    } else {
      // Stuck ends up here as well as Cleared and Dead: there is no position to go on from, so
      // nothing is held.
      out.push_back(TapResult{std::string(), point, outcome, nullptr});
    }
    atPosition = false;
    if (outcome == TapOutcome::Cleared && !every_) {
      break;  // nothing shorter can come from this position
    }
  }
  return true;
}

bool PositionExpander::Expand(const std::vector<engine::Vector2>& way, const std::string& fingerprint,
                              std::vector<TapResult>& out) {
  return TryTaps([&] { return Restore(way, fingerprint); }, fingerprint, out);
}

bool PositionExpander::ExpandFrom(engine::Snapshot& held, const std::vector<engine::Vector2>& way,
                                  const std::string& fingerprint, std::vector<TapResult>& out) {
  return TryTaps([&] { return RestoreHeld(held, way, fingerprint); }, fingerprint, out);
}

bool PositionExpander::Restore(const std::vector<engine::Vector2>& way, const std::string& fingerprint) {
  // With 2 start taps and a way of 3, five taps are played and `taps_` grows by 5, even when the
  // replay then fails.
  full_ = startTaps_;
  full_.insert(full_.end(), way.begin(), way.end());
  const TapOutcome outcome = world_.Restart(full_);
  taps_ += static_cast<std::int64_t>(full_.size());
  if (outcome != TapOutcome::Ready) {
    return false;
  }
  world_.Fingerprint(after_);
  return after_ == fingerprint;
}

bool PositionExpander::RestoreHeld(engine::Snapshot& held, const std::vector<engine::Vector2>& way,
                                   const std::string& fingerprint) {
  // Counts attempts, so one that falls back to a replay is included.
  ++restores_;
  if (!world_.Restore(held, problem_)) {
    return Restore(way, fingerprint);
  }
  // A snapshot puts back exactly what it held (a test compares every position of every campaign search
  // with a replay), so the fingerprint is not taken again.
  return true;
}

}  // namespace tools
