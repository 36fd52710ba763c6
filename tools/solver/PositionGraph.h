// Every position a level reaches from its start within the tap limit, the taps between them and each
// position's distance to the goal: the level's whole space of play, built once and then looked up.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Types.h"
#include "game/content/ContentError.h"
#include "tools/solver/SolverWorld.h"

namespace engine {
class Snapshot;
}

namespace tools {

class PositionExpander;

// How far a graph may grow. A level whose graph passes a cap keeps what it found (flagged as capped): a
// generated 32×32 board has fingerprints of tens of kilobytes and more positions than any memory holds.
struct PositionGraphLimits {
  int maxTaps = 60;                         // positions further from the start than this are not looked for
  std::size_t maxPositions = 200'000;
  std::size_t maxBytes = std::size_t{96} << 20;  // the graph's tables and fingerprints
  // Positions waiting for their turn that are held in snapshots, by count and by an estimate of their
  // memory; the rest are reached by replaying their way (slower, and nothing held).
  std::size_t maxHeld = 2'048;
  std::size_t maxHeldBytes = std::size_t{256} << 20;
  // Taps played while building (those that replay a position's way included), 0 for no limit: a bound on
  // the work, the same on every machine, for a graph that is only worth having soon (the hint's).
  std::int64_t maxTapsPlayed = 0;
};

class PositionGraph {
 public:
  // Where a move leads when not to a position.
  static constexpr std::int32_t kCleared = -1;
  static constexpr std::int32_t kDead = -2;
  static constexpr std::int32_t kStuck = -3;  // the game was not ready again within the frame cap
  static constexpr int kNoDistance = -1;

  struct Move {
    engine::Vector2 tap{0.0f};
    std::int32_t to = kStuck;  // a position, or kCleared, kDead, kStuck
  };

  enum class Status {
    Closed,    // not opened yet
    Growing,   // positions are still waiting to have their taps tried
    Complete,  // every position within the tap limit was found and every one short of it expanded
    Capped,    // stopped at a cap: what is held is right, but not every position was found
    Failed,    // the level could not be read or played (problem() says why)
  };

  PositionGraph(std::filesystem::path levelFile, PositionGraphLimits limits = {}, SolverPace pace = kSearchPace);
  PositionGraph(const PositionGraph&) = delete;
  PositionGraph& operator=(const PositionGraph&) = delete;
  ~PositionGraph();

  // Reads the level and plays it to its start. False with the problems in `errors`. The graph's world
  // belongs to the calling thread: Grow must be called on the same thread.
  bool Open(game::ContentErrors& errors);
  // Tries the taps of waiting positions, at least one, until none waits or `until` has passed; then, when
  // done, works out the distances. True while there is more to do.
  bool Grow(std::chrono::steady_clock::time_point until);
  // Open, then Grow to the end. False when the level cannot be read; the status tells the rest.
  bool Build(game::ContentErrors& errors);

  Status status() const { return status_; }
  bool done() const { return status_ == Status::Complete || status_ == Status::Capped; }
  const std::string& problem() const { return problem_; }

  // Positions found, the start (index 0) included; outcomes (cleared, dead) are not positions.
  std::size_t size() const { return positions_.size(); }
  // The position with this fingerprint, or -1.
  std::int32_t Find(std::string_view fingerprint) const;
  const std::string& fingerprint(std::int32_t position) const { return fingerprints_[Index(position)]; }
  // The fewest taps from the start.
  int depth(std::int32_t position) const { return positions_[Index(position)].depth; }
  // The taps that changed something, in board order; empty for a position at the tap limit (never tried).
  std::span<const Move> moves(std::int32_t position) const;
  // The fewest taps to the goal found in the graph, or kNoDistance; set once done.
  int distance(std::int32_t position) const { return positions_[Index(position)].distance; }

  // Whether distance() is the fewest taps that clear the level from the position: every way shorter than it
  // runs through expanded positions only (always so in a complete graph whose answer is within the limit).
  bool Shortest(std::int32_t position) const;
  // Whether no tap sequence at all clears the level from the position: the graph is complete with no
  // position left at the tap limit, and none of the position's ways reaches the goal.
  bool NoWay(std::int32_t position) const;
  // A tap from the position to one a tap nearer the goal (or that clears it), the first in board order;
  // false when the graph knows no way from there.
  bool NextTap(std::int32_t position, engine::Vector2& tap) const;

  // Found positions from which the graph knows no way to the goal.
  std::int64_t deadEnds() const;
  // What the graph's tables and fingerprints take, as counted against maxBytes.
  std::size_t bytes() const { return bytes_; }
  // Seconds spent opening and growing.
  double seconds() const { return seconds_; }
  std::int64_t expanded() const { return static_cast<std::int64_t>(next_); }
  // Taps played so far, those that replay a position's way included.
  std::int64_t tapsPlayed() const { return tapsPlayed_; }

 private:
  struct Position {
    std::int32_t parent = -1;  // the position it was first reached from, and the tap that did it
    engine::Vector2 tap{0.0f};
    std::int32_t firstMove = 0;
    std::int32_t moveCount = 0;
    std::int32_t depth = 0;
    std::int32_t distance = kNoDistance;
  };

  static std::size_t Index(std::int32_t position) { return static_cast<std::size_t>(position); }
  bool ExpandNext();
  std::int32_t Add(std::string fingerprint, std::int32_t parent, engine::Vector2 tap,
                   std::shared_ptr<engine::Snapshot> held);
  std::vector<engine::Vector2> WayTo(std::int32_t position) const;
  void Release(std::shared_ptr<engine::Snapshot>& held);
  void Finish(Status status);
  void ComputeDistances();
  // The deepest layer whose every position has been expanded (every layer once nothing waits).
  int ExpandedThrough() const;

  std::filesystem::path levelFile_;
  PositionGraphLimits limits_;
  SolverPace pace_;
  Status status_ = Status::Closed;
  std::string problem_;

  std::vector<Position> positions_;
  std::vector<Move> moves_;
  std::deque<std::string> fingerprints_;  // a deque: the views below point into them
  std::unordered_map<std::string_view, std::int32_t> index_;
  // The same names, as the expander asks which positions it need not hold.
  std::unordered_set<std::string_view> known_;
  std::vector<std::shared_ptr<engine::Snapshot>> held_;  // by position, while it waits
  std::vector<std::shared_ptr<engine::Snapshot>> spare_;
  std::size_t heldCount_ = 0;
  std::size_t heldCap_ = 0;  // maxHeld, or fewer where the level's snapshots are large
  std::size_t next_ = 0;  // the first position whose taps are not tried yet (positions go in layer order)
  std::size_t bytes_ = 0;
  std::int64_t tapsPlayed_ = 0;
  double seconds_ = 0.0;

  std::unique_ptr<SolverWorld> world_;
  std::unique_ptr<PositionExpander> expander_;
};

}  // namespace tools
