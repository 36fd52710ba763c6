// Building a level's position graph breadth first in one world, and the distances to the goal.
#include "tools/solver/PositionGraph.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Snapshot.h"
#include "tools/solver/PositionExpander.h"

namespace tools {
namespace {

// What one more position costs besides its fingerprint's characters: its row, the deque's string, and a
// node in each of the two hash tables.
constexpr std::size_t kPositionOverhead = 160;

// A snapshot's memory for each character of the level's fingerprint, to bound what held positions take.
// The graph's world builds the rules alone, whose snapshots are a tenth of the whole game's: the process's
// peak memory with every waiting position held grew by 26 to 28 bytes a character on campaign levels 40
// (1,492 held, 37 KB each) and 46 (785 held, 51 KB each). Taken at more than twice that, so that the held
// positions of the largest levels stay within a quarter of a gigabyte with room to spare.
constexpr std::size_t kSnapshotBytesPerFingerprintByte = 64;

}  // namespace

PositionGraph::PositionGraph(std::filesystem::path levelFile, PositionGraphLimits limits, SolverPace pace)
    : levelFile_(std::move(levelFile)), limits_(limits), pace_(pace) {}

PositionGraph::~PositionGraph() {
  // Snapshots go before the world whose runtime they were taken from.
  held_.clear();
  spare_.clear();
  expander_.reset();
  world_.reset();
}

bool PositionGraph::Open(game::ContentErrors& errors) {
  const auto started = std::chrono::steady_clock::now();
  const engine::LogQuietThread quiet;
  world_ = std::make_unique<SolverWorld>(levelFile_, pace_, WorldBuild::RulesOnly);
  if (!world_->Open(errors)) {
    status_ = Status::Failed;
    problem_ = errors.ToString();
    return false;
  }
  expander_ = std::make_unique<PositionExpander>(*world_, std::vector<engine::Vector2>{});
  expander_->TryEveryTap(true);
  const TapOutcome start = world_->Restart();
  status_ = Status::Growing;
  if (start == TapOutcome::Ready) {
    std::string fingerprint = world_->Fingerprint();
    const std::size_t snapshotBytes = std::max<std::size_t>(1, fingerprint.size() * kSnapshotBytesPerFingerprintByte);
    heldCap_ = std::min(limits_.maxHeld, limits_.maxHeldBytes / snapshotBytes);
    expander_->HoldPositions(true, nullptr, &spare_);
    Add(std::move(fingerprint), -1, engine::Vector2(0.0f),
        limits_.maxTaps > 0 && heldCap_ > 0 ? expander_->Hold() : nullptr);
  } else if (start == TapOutcome::Stuck) {
    problem_ = "the level was not ready for a tap within " +
               std::to_string(static_cast<int>(SolverWorld::kSecondsPerTap)) + " game seconds";
    status_ = Status::Failed;
  }
  // A level over at its start has no positions at all; the graph is complete and empty.
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (status_ == Status::Growing && positions_.empty()) {
    Finish(Status::Complete);
  }
  return true;
}

bool PositionGraph::Grow(std::chrono::steady_clock::time_point until) {
  if (status_ != Status::Growing) {
    return false;
  }
  const auto started = std::chrono::steady_clock::now();
  const engine::LogQuietThread quiet;
  try {
    do {
      if (next_ >= positions_.size() || positions_[next_].depth >= limits_.maxTaps) {
        Finish(Status::Complete);
        break;
      }
      if (!ExpandNext()) {
        status_ = Status::Failed;
        break;
      }
      if (positions_.size() > limits_.maxPositions || bytes_ > limits_.maxBytes ||
          (limits_.maxTapsPlayed > 0 && tapsPlayed_ >= limits_.maxTapsPlayed)) {
        Finish(Status::Capped);
        break;
      }
    } while (std::chrono::steady_clock::now() < until);
  } catch (const std::exception& e) {  // out of memory in the world or the tables
    problem_ = std::string("the graph's world failed: ") + e.what();
    status_ = Status::Failed;
  }
  seconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return status_ == Status::Growing;
}

bool PositionGraph::Build(game::ContentErrors& errors) {
  if (!Open(errors)) {
    return false;
  }
  while (Grow(std::chrono::steady_clock::time_point::max())) {
  }
  return true;
}

bool PositionGraph::ExpandNext() {
  const auto id = static_cast<std::int32_t>(next_);
  std::shared_ptr<engine::Snapshot> held = std::move(held_[next_]);
  if (held != nullptr) {
    --heldCount_;
  }
  // What this position reaches is held only when it will be expanded in turn, while there is room.
  const bool last = positions_[next_].depth + 1 >= limits_.maxTaps;
  expander_->HoldPositions(!last && heldCount_ < heldCap_, &known_, &spare_);
  std::vector<TapResult> results;
  const std::vector<engine::Vector2> way = WayTo(id);
  const std::string& fingerprint = fingerprints_[next_];
  const bool reached = held != nullptr ? expander_->ExpandFrom(*held, way, fingerprint, results)
                                       : expander_->Expand(way, fingerprint, results);
  Release(held);
  tapsPlayed_ = expander_->taps();
  if (!reached) {
    problem_ = "a position could not be reached again by replaying its taps";
    return false;
  }
  positions_[next_].firstMove = static_cast<std::int32_t>(moves_.size());
  for (TapResult& result : results) {
    Move move{result.tap, kStuck};
    switch (result.outcome) {
      case TapOutcome::Cleared:
        move.to = kCleared;
        break;
      case TapOutcome::Dead:
        move.to = kDead;
        break;
      case TapOutcome::Stuck:
        break;
      case TapOutcome::Ready:
        if (const auto found = index_.find(result.fingerprint); found != index_.end()) {
          move.to = found->second;
          Release(result.snapshot);
        } else {
          move.to = Add(std::move(result.fingerprint), id, result.tap, std::move(result.snapshot));
        }
        break;
    }
    moves_.push_back(move);
    bytes_ += sizeof(Move);
  }
  positions_[next_].moveCount = static_cast<std::int32_t>(moves_.size()) - positions_[next_].firstMove;
  ++next_;
  return true;
}

std::int32_t PositionGraph::Add(std::string fingerprint, std::int32_t parent, engine::Vector2 tap,
                                std::shared_ptr<engine::Snapshot> held) {
  const auto id = static_cast<std::int32_t>(positions_.size());
  Position position;
  position.parent = parent;
  position.tap = tap;
  position.depth = parent < 0 ? 0 : positions_[Index(parent)].depth + 1;
  positions_.push_back(position);
  bytes_ += fingerprint.size() + kPositionOverhead;
  fingerprints_.push_back(std::move(fingerprint));
  index_.emplace(fingerprints_.back(), id);
  known_.insert(fingerprints_.back());
  if (held != nullptr) {
    ++heldCount_;
  }
  held_.push_back(std::move(held));
  return id;
}

std::vector<engine::Vector2> PositionGraph::WayTo(std::int32_t position) const {
  std::vector<engine::Vector2> way;
  for (std::int32_t at = position; positions_[Index(at)].parent >= 0; at = positions_[Index(at)].parent) {
    way.push_back(positions_[Index(at)].tap);
  }
  std::reverse(way.begin(), way.end());
  return way;
}

void PositionGraph::Release(std::shared_ptr<engine::Snapshot>& held) {
  if (held != nullptr) {
    spare_.push_back(std::move(held));  // its copies are refilled in place by a later capture
  }
  held.reset();
}

void PositionGraph::Finish(Status status) {
  status_ = status;
  // Nothing waits for its taps any longer: the world and its snapshots go, the tables stay.
  held_.clear();
  held_.shrink_to_fit();
  heldCount_ = 0;
  spare_.clear();
  expander_.reset();
  world_.reset();
  known_ = {};
  ComputeDistances();
}

void PositionGraph::ComputeDistances() {
  // Backwards from the goal, breadth first: first the positions with a clearing tap, then those with a tap
  // to a position already at a known distance.
  std::vector<std::int32_t> intoStart(positions_.size() + 1, 0);
  for (std::size_t from = 0; from < next_; ++from) {
    const Position& position = positions_[from];
    for (std::int32_t m = 0; m < position.moveCount; ++m) {
      const Move& move = moves_[Index(position.firstMove + m)];
      if (move.to >= 0) {
        ++intoStart[Index(move.to) + 1];
      }
    }
  }
  for (std::size_t i = 1; i < intoStart.size(); ++i) {
    intoStart[i] += intoStart[i - 1];
  }
  std::vector<std::int32_t> into(Index(intoStart.back()));
  std::vector<std::int32_t> fill(intoStart.begin(), intoStart.end() - 1);
  std::vector<std::int32_t> layer;
  for (std::size_t from = 0; from < next_; ++from) {
    Position& position = positions_[from];
    for (std::int32_t m = 0; m < position.moveCount; ++m) {
      const Move& move = moves_[Index(position.firstMove + m)];
      if (move.to >= 0) {
        into[Index(fill[Index(move.to)]++)] = static_cast<std::int32_t>(from);
      } else if (move.to == kCleared && position.distance == kNoDistance) {
        position.distance = 1;
        layer.push_back(static_cast<std::int32_t>(from));
      }
    }
  }
  std::vector<std::int32_t> nextLayer;
  for (int distance = 2; !layer.empty(); ++distance) {
    nextLayer.clear();
    for (const std::int32_t to : layer) {
      for (std::int32_t k = intoStart[Index(to)]; k < intoStart[Index(to) + 1]; ++k) {
        Position& from = positions_[Index(into[Index(k)])];
        if (from.distance == kNoDistance) {
          from.distance = distance;
          nextLayer.push_back(into[Index(k)]);
        }
      }
    }
    layer.swap(nextLayer);
  }
}

int PositionGraph::ExpandedThrough() const {
  if (next_ >= positions_.size()) {
    return std::numeric_limits<int>::max() / 2;
  }
  return positions_[next_].depth - 1;
}

std::int32_t PositionGraph::Find(std::string_view fingerprint) const {
  const auto found = index_.find(fingerprint);
  return found == index_.end() ? -1 : found->second;
}

std::span<const PositionGraph::Move> PositionGraph::moves(std::int32_t position) const {
  const Position& at = positions_[Index(position)];
  return {moves_.data() + at.firstMove, static_cast<std::size_t>(at.moveCount)};
}

bool PositionGraph::Shortest(std::int32_t position) const {
  // A way of d taps from a position at depth p only passes positions of depth below p + d; when all of
  // those were expanded, no way shorter than the one found can have been missed.
  const Position& at = positions_[Index(position)];
  return done() && at.distance != kNoDistance &&
         static_cast<std::int64_t>(at.depth) + at.distance - 2 <= ExpandedThrough();
}

bool PositionGraph::NoWay(std::int32_t position) const {
  return status_ == Status::Complete && next_ >= positions_.size() &&
         positions_[Index(position)].distance == kNoDistance;
}

bool PositionGraph::NextTap(std::int32_t position, engine::Vector2& tap) const {
  const int distance = positions_[Index(position)].distance;
  if (distance == kNoDistance) {
    return false;
  }
  for (const Move& move : moves(position)) {
    const bool nearer = distance == 1 ? move.to == kCleared
                                      : move.to >= 0 && positions_[Index(move.to)].distance == distance - 1;
    if (nearer) {
      tap = move.tap;
      return true;
    }
  }
  return false;
}

std::int64_t PositionGraph::deadEnds() const {
  return std::count_if(positions_.begin(), positions_.end(),
                       [](const Position& position) { return position.distance == kNoDistance; });
}

}  // namespace tools
