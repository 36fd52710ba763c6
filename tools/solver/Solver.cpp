// The breadth-first search over taps.
#include "tools/solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_set>

#include "engine/core/Log.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/SolverWorld.h"

namespace tools {
namespace {

// A position found by the search: the tap that first reached it from its parent.
struct Node {
  std::int32_t parent = -1;
  engine::Vector2 tap{0.0f};
};

// What one tap from an expanded position did.
struct Child {
  std::string fingerprint;
  engine::Vector2 tap{0.0f};
  TapOutcome outcome = TapOutcome::Ready;
};

std::vector<engine::Vector2> WayTo(const std::vector<Node>& nodes, std::int32_t id) {
  std::vector<engine::Vector2> way;
  for (; id > 0; id = nodes[static_cast<std::size_t>(id)].parent) {
    way.push_back(nodes[static_cast<std::size_t>(id)].tap);
  }
  std::reverse(way.begin(), way.end());
  return way;
}

bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// Expands one position: every tap point is tried from it. A tap that leaves the fingerprint as it was did
// nothing that matters, so the world is still at the position and the next point is tried at once;
// after any other tap the position is restored by playing its way again from the level's start.
class Expander {
 public:
  Expander(SolverWorld& world, const std::vector<engine::Vector2>& startTaps) : world_(world), startTaps_(startTaps) {}

  // False when the position could not be reached again (the level is not deterministic).
  bool Expand(const std::vector<engine::Vector2>& way, const std::string& fingerprint, std::vector<Child>& children) {
    children.clear();
    if (!Restore(way, fingerprint)) {
      return false;
    }
    world_.TapPoints(points_);
    const std::vector<engine::Vector2> points = points_;
    bool atPosition = true;
    for (const engine::Vector2& point : points) {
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
        children.push_back(Child{std::move(after), point, outcome});
      } else {
        children.push_back(Child{std::string(), point, outcome});
      }
      atPosition = false;
      if (outcome == TapOutcome::Cleared) {
        break;  // nothing shorter can come from this position
      }
    }
    return true;
  }

  std::int64_t taps() const { return taps_; }

 private:
  bool Restore(const std::vector<engine::Vector2>& way, const std::string& fingerprint) {
    full_ = startTaps_;
    full_.insert(full_.end(), way.begin(), way.end());
    const TapOutcome outcome = world_.Restart(full_);
    taps_ += static_cast<std::int64_t>(full_.size());
    return outcome == TapOutcome::Ready && world_.Fingerprint() == fingerprint;
  }

  SolverWorld& world_;
  const std::vector<engine::Vector2>& startTaps_;
  std::vector<engine::Vector2> points_;
  std::vector<engine::Vector2> full_;
  std::int64_t taps_ = 0;
};

}  // namespace

Solver::Solver(std::filesystem::path levelFile, SolverSettings settings)
    : levelFile_(std::move(levelFile)), settings_(std::move(settings)) {}

const char* Solver::ResultName(SolveResult result) {
  switch (result) {
    case SolveResult::Solved:
      return "solved";
    case SolveResult::Unsolvable:
      return "unsolvable";
    case SolveResult::ClearedAlready:
      return "cleared already";
    case SolveResult::HeroDead:
      return "hero dead";
    case SolveResult::Cancelled:
      return "cancelled";
    case SolveResult::Failed:
      return "failed";
  }
  return "failed";
}

bool Solver::Solve(SolveReport& report, game::ContentErrors& errors) {
  const auto started = std::chrono::steady_clock::now();
  report = SolveReport();
  report.threads = 1;
  auto owned = std::make_unique<SolverWorld>(levelFile_, settings_.pace);
  SolverWorld& world = *owned;
  if (!world.Open(errors)) {
    return false;
  }
  const auto finish = [&](SolveResult result) {
    report.result = result;
    if (owned) {
      report.loads = owned->loads();
      report.frames = owned->frames();
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return true;
  };

  const TapOutcome start = world.Restart(settings_.startTaps);
  report.tapsPlayed = static_cast<std::int64_t>(settings_.startTaps.size());
  if (start == TapOutcome::Cleared) {
    return finish(SolveResult::ClearedAlready);
  }
  if (start == TapOutcome::Dead) {
    return finish(SolveResult::HeroDead);
  }
  if (start == TapOutcome::Stuck) {
    report.problem = "the level was not ready for a tap within " +
                     std::to_string(static_cast<int>(SolverWorld::kSecondsPerTap)) + " game seconds";
    return finish(SolveResult::Failed);
  }

  std::vector<Node> nodes{Node{}};
  std::vector<std::string> fingerprints{world.Fingerprint()};
  std::unordered_set<std::string> seen{fingerprints.front()};
  std::vector<std::int32_t> frontier{0};
  Expander expander(world, settings_.startTaps);
  std::vector<Child> children;
  std::int32_t cleared = -1;
  for (int depth = 0; depth < settings_.maxTaps && !frontier.empty() && cleared < 0; ++depth) {
    std::vector<std::int32_t> next;
    for (const std::int32_t id : frontier) {
      if (Cancelled(settings_.cancel)) {
        report.tapsPlayed += expander.taps();
        return finish(SolveResult::Cancelled);
      }
      const std::vector<engine::Vector2> way = WayTo(nodes, id);
      if (!expander.Expand(way, fingerprints[static_cast<std::size_t>(id)], children)) {
        report.tapsPlayed += expander.taps();
        report.problem = "a position could not be reached again by replaying its taps";
        return finish(SolveResult::Failed);
      }
      ++report.expanded;
      for (Child& child : children) {
        if (child.outcome == TapOutcome::Stuck) {
          ++report.stuck;
          continue;
        }
        if (child.outcome == TapOutcome::Dead) {
          continue;
        }
        if (child.outcome == TapOutcome::Cleared) {
          nodes.push_back(Node{id, child.tap});
          fingerprints.emplace_back();
          cleared = static_cast<std::int32_t>(nodes.size() - 1);
          break;
        }
        if (!seen.insert(child.fingerprint).second) {
          continue;
        }
        nodes.push_back(Node{id, child.tap});
        fingerprints.push_back(std::move(child.fingerprint));
        next.push_back(static_cast<std::int32_t>(nodes.size() - 1));
      }
      if (cleared >= 0) {
        break;
      }
    }
    report.depth = depth + 1;
    frontier = std::move(next);
  }
  report.tapsPlayed += expander.taps();
  report.states = static_cast<std::int64_t>(seen.size());
  if (settings_.keepPositions) {
    report.positions = fingerprints;
  }
  if (cleared < 0) {
    return finish(SolveResult::Unsolvable);
  }
  report.taps = WayTo(nodes, cleared);
  report.loads = world.loads();
  report.frames = world.frames();
  owned.reset();  // one world at a time on a thread
  if (settings_.verify) {
    // The answer must hold at the game's own pace too.
    ReplaySettings replay;
    replay.level = levelFile_.string();
    replay.taps = settings_.startTaps;
    replay.taps.insert(replay.taps.end(), report.taps.begin(), report.taps.end());
    ReplayRunner runner(std::move(replay));
    game::ContentErrors replayErrors;
    if (!runner.Run(replayErrors) || runner.report()["result"] != "cleared") {
      report.problem = "the answer found does not clear the level when replayed at speed 1 and 1/60 s";
      return finish(SolveResult::Failed);
    }
  }
  return finish(SolveResult::Solved);
}

}  // namespace tools
