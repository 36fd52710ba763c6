// Tries every tap from one position of the solver's search, in one world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/Types.h"
#include "tools/solver/SolverWorld.h"

namespace engine {
class Snapshot;
}

namespace tools {

// What one tap from an expanded position did. A tap that ends the level has no fingerprint. With snapshots
// on, a position not known before the layer is held in a snapshot of the expanding world.
struct TapResult {
  std::string fingerprint;
  engine::Vector2 tap{0.0f};
  TapOutcome outcome = TapOutcome::Ready;
  std::shared_ptr<engine::Snapshot> snapshot;
};

// Every tap point is tried from the position. A tap after which the fingerprint is what it was did nothing
// that matters (the fingerprint holds all that decides what happens next), so the world is still at the
// position and the next point is tried at once. After any other tap the position is restored: put back in
// place from its snapshot, or (without one) by loading the level again and playing its way, as the same taps
// from the same start reach the same position; the fingerprint check after every replay confirms it.
class PositionExpander {
 public:
  PositionExpander(SolverWorld& world, std::vector<engine::Vector2> startTaps);

  // Whether each new position found is held in a snapshot; `known` (read only while expanding) names the
  // positions that need none, and `spare` holds snapshots of this world done with, taken again first.
  void HoldPositions(bool hold, const std::unordered_set<std::string_view>* known,
                     std::vector<std::shared_ptr<engine::Snapshot>>* spare);
  // Whether the taps after one that clears the level are tried too (for the whole graph of a level).
  void TryEveryTap(bool every) { every_ = every; }
  // The position the world stands at now, held for a later ExpandFrom; null when it cannot be held.
  std::shared_ptr<engine::Snapshot> Hold();

  // The results of the taps that did something, in board order; trying stops at a tap that clears the
  // level (unless TryEveryTap). False when the position could not be reached again.
  bool Expand(const std::vector<engine::Vector2>& way, const std::string& fingerprint, std::vector<TapResult>& out);
  // The same from a position held by this expander's world; when the snapshot cannot be put back (the world
  // was loaded again since), the position is reached by replaying its way.
  bool ExpandFrom(engine::Snapshot& held, const std::vector<engine::Vector2>& way, const std::string& fingerprint,
                  std::vector<TapResult>& out);

  std::int64_t taps() const { return taps_; }
  std::int64_t restores() const { return restores_; }

 private:
  template <class PutBack>
  bool TryTaps(PutBack restore, const std::string& fingerprint, std::vector<TapResult>& out);
  bool Restore(const std::vector<engine::Vector2>& way, const std::string& fingerprint);
  bool RestoreHeld(engine::Snapshot& held, const std::vector<engine::Vector2>& way, const std::string& fingerprint);

  bool hold_ = false;
  bool every_ = false;
  const std::unordered_set<std::string_view>* known_ = nullptr;
  std::vector<std::shared_ptr<engine::Snapshot>>* spare_ = nullptr;
  std::string problem_;
  std::int64_t restores_ = 0;

  SolverWorld& world_;
  std::vector<engine::Vector2> startTaps_;
  std::vector<engine::Vector2> points_;
  std::vector<engine::Vector2> full_;
  std::string after_;  // the fingerprint after a tap, its room kept
  std::int64_t taps_ = 0;
};

}  // namespace tools
