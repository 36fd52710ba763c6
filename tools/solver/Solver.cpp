// The breadth-first search over taps, expanded by worlds on threads of their own (or by one on the calling thread).
#include "tools/solver/Solver.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <exception>
#include <thread>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Snapshot.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/PositionExpander.h"
#include "tools/solver/SolverWorld.h"

namespace tools {
namespace {

// A position found by the search: the tap that first reached it from its parent.
struct Node {
  std::int32_t parent = -1;
  engine::Vector2 tap{0.0f};
};

bool Cancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

std::thread StartThread(const ThreadStarter& starter, std::function<void()> work) {
  return starter ? starter(std::move(work)) : std::thread(std::move(work));
}

// The worker threads of one search. Each keeps its own world for the whole search (every world's engine
// and game state belongs to its thread). The search runs in layers of equal tap counts: the caller fills
// `frontier`, every worker takes positions from it until none is left, and the caller merges the results in
// frontier order once all are done, so the answer does not depend on how many workers there are or on
// which of them was quickest.
class Crew {
 public:
  Crew(const std::filesystem::path& levelFile, const SolverSettings& settings, int size)
      : spare(static_cast<std::size_t>(size)), levelFile_(levelFile), settings_(settings), size_(size) {}
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  ~Crew() { Stop(); }

  // Starts the workers and waits until every one has its world open and the first has reached the start.
  // When a thread cannot be had, the crew is those that started (startProblem() says why). False when the
  // level cannot be read (its problems in `errors`) or no worker started.
  bool Start(game::ContentErrors& errors) {
    if (settings_.onCallingThread) {
      // One world, on this thread: each layer is expanded in the call that asks for it.
      size_ = 1;
      here_ = std::make_unique<Seat>();
      Sit(0, *here_);
      if (!openErrors_.empty()) {
        errors.Append(openErrors_);
        return false;
      }
      return true;
    }
    for (int i = 0; i < size_; ++i) {
      try {
        threads_.push_back(StartThread(settings_.startThread, [this, i] { Work(i); }));
      } catch (const std::exception& e) {  // std::system_error, or std::bad_alloc for the thread's state
        startProblem_ = e.what();
        break;
      }
    }
    std::unique_lock lock(mutex_);
    size_ = static_cast<int>(threads_.size());
    if (size_ == 0) {
      return false;
    }
    changed_.wait(lock, [this] { return opened_ == size_; });
    if (!openErrors_.empty()) {
      errors.Append(openErrors_);
      return false;
    }
    return true;
  }

  int size() const { return size_; }
  const std::string& startProblem() const { return startProblem_; }
  // Set once a world that the search needed failed; read after Start or a layer.
  const std::string& workProblem() const { return workProblem_; }
  TapOutcome startOutcome() const { return startOutcome_; }
  const std::string& startFingerprint() const { return startFingerprint_; }
  // The start held by the first world (with snapshots on).
  std::shared_ptr<engine::Snapshot>& startHeld() { return startHeld_; }

  // Expands every position of `frontier`; results[k] gets what the taps from frontier[k] did, and
  // expandedBy(k) which world expanded it (the one that holds the positions it found). Positions after the
  // first one that has a clearing tap are skipped. False when a position could not be reached again.
  // `last` says that no position it finds will be expanded (the tap limit), so none is held.
  bool ExpandLayer(const std::vector<std::int32_t>& frontier, std::vector<std::vector<TapResult>>& results, bool last) {
    results.assign(frontier.size(), {});
    holdNew_ = settings_.snapshots && !last;
    frontier_ = &frontier;
    results_ = &results;
    claimed_ = std::make_unique<std::atomic<bool>[]>(frontier.size());
    expandedBy_.assign(frontier.size(), -1);
    firstClear_ = std::numeric_limits<std::int64_t>::max();
    if (here_ != nullptr) {
      Serve(0, *here_);
      return !failed_;
    }
    {
      std::unique_lock lock(mutex_);
      done_ = 0;
      ++layer_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return done_ == size_; });
    }
    return !failed_;
  }

  // The way to a position: the taps from the start, read from the parents.
  std::vector<engine::Vector2> WayTo(std::int32_t id) const {
    std::vector<engine::Vector2> way;
    for (; id > 0; id = nodes[static_cast<std::size_t>(id)].parent) {
      way.push_back(nodes[static_cast<std::size_t>(id)].tap);
    }
    std::reverse(way.begin(), way.end());
    return way;
  }

  void Stop() {
    if (here_ != nullptr) {
      Leave(0, *here_);
      here_.reset();
    }
    {
      std::unique_lock lock(mutex_);
      quit_ = true;
      changed_.notify_all();
    }
    for (std::thread& thread : threads_) {
      if (thread.joinable()) {
        thread.join();
      }
    }
    threads_.clear();
  }

  std::int64_t taps() const { return taps_; }
  std::int64_t loads() const { return loads_; }
  std::int64_t frames() const { return frames_; }

  int expandedBy(std::size_t k) const { return expandedBy_[k]; }

  // Written by the caller between layers only; read by the workers during a layer. A position's snapshot
  // (when it has one) belongs to the world `owners` names: only that world can put it back.
  std::vector<Node> nodes{Node{}};
  std::deque<std::string> fingerprints;
  std::unordered_set<std::string_view> seen;
  std::vector<std::shared_ptr<engine::Snapshot>> held;
  std::vector<int> owners;
  // Snapshots each world is done with, filled again by that world.
  std::vector<std::vector<std::shared_ptr<engine::Snapshot>>> spare;

  void Recycle(std::shared_ptr<engine::Snapshot>& snapshot, int owner) {
    if (snapshot != nullptr && owner >= 0 && static_cast<std::size_t>(owner) < spare.size()) {
      spare[static_cast<std::size_t>(owner)].push_back(std::move(snapshot));
    }
    snapshot.reset();
  }

 private:
  // What one world of the search keeps while it lives (on the thread it was made on); the search's log
  // lines stay quiet for as long.
  struct Seat {
    engine::LogQuietThread quiet;
    std::optional<SolverWorld> world;
    std::optional<PositionExpander> expander;
    bool open = false;
  };

  // A world that cannot be made or fails while searching (out of memory) takes no part: one that fails
  // at the start leaves the search to the others; one that fails during a layer fails the search, and
  // workProblem() says why.
  void Work(int index) {
    Seat seat;
    Sit(index, seat);
    std::int64_t seenLayer = 0;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return quit_ || layer_ != seenLayer; });
        if (quit_) {
          break;
        }
        seenLayer = layer_;
      }
      Serve(index, seat);
      std::unique_lock lock(mutex_);
      ++done_;
      changed_.notify_all();
    }
    Leave(index, seat);
  }

  // Opens the world of `index`; the first also plays the start taps and holds where they lead.
  void Sit(int index, Seat& seat) {
    game::ContentErrors errors;
    try {
      seat.world.emplace(levelFile_, settings_.pace, settings_.build);
      seat.open = seat.world->Open(errors);
      seat.expander.emplace(*seat.world, settings_.startTaps);
      seat.expander->HoldPositions(settings_.snapshots, &seen, &spare[static_cast<std::size_t>(index)]);
      if (seat.open && index == 0) {
        startOutcome_ = seat.world->Restart(settings_.startTaps);
        startFingerprint_ = seat.world->Fingerprint();
        if (settings_.snapshots && startOutcome_ == TapOutcome::Ready) {
          startHeld_ = seat.expander->Hold();
        }
      }
    } catch (const std::exception& e) {
      seat.open = false;
      NoteWorkProblem(index == 0, e);
    }
    std::unique_lock lock(mutex_);
    if (!seat.open && index == 0) {
      openErrors_ = std::move(errors);
    }
    ++opened_;
    changed_.notify_all();
  }

  // This world's share of the layer under way.
  void Serve(int index, Seat& seat) {
    if (!seat.open) {
      return;
    }
    try {
      ExpandSome(*seat.expander, index);
    } catch (const std::exception& e) {
      seat.open = false;
      failed_ = true;
      NoteWorkProblem(true, e);
    }
  }

  // Adds what the world did to the search's figures.
  void Leave(int index, const Seat& seat) {
    std::unique_lock lock(mutex_);
    if (seat.expander) {
      taps_ += seat.expander->taps() + (index == 0 ? static_cast<std::int64_t>(settings_.startTaps.size()) : 0);
    }
    if (seat.world) {
      loads_ += seat.world->loads();
      frames_ += seat.world->frames();
    }
  }

  void NoteWorkProblem(bool failsTheSearch, const std::exception& e) {
    std::unique_lock lock(mutex_);
    if (failsTheSearch && workProblem_.empty()) {
      workProblem_ = std::string("a search world failed: ") + e.what();
    }
  }

  // First the positions this world holds, then those nobody holds, which are reached again by replaying.
  // A position another world holds is left to that world: only it can put it back.
  void ExpandSome(PositionExpander& expander, int index) {
    const std::vector<std::int32_t>& frontier = *frontier_;
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t k = 0; k < frontier.size(); ++k) {
        const auto id = static_cast<std::size_t>(frontier[k]);
        const bool heldHere = id < held.size() && held[id] != nullptr;
        const bool mine = heldHere && owners[id] == index;
        if ((pass == 0 && !mine) || (pass == 1 && heldHere) || claimed_[k].exchange(true)) {
          continue;
        }
        expandedBy_[k] = index;
        expander.HoldPositions(holdNew_, &seen, &spare[static_cast<std::size_t>(index)]);
        ExpandOne(expander, k, mine);
      }
    }
  }

  void ExpandOne(PositionExpander& expander, std::size_t k, bool mine) {
    {
      const std::int32_t id = (*frontier_)[k];
      if (static_cast<std::int64_t>(k) > firstClear_ || failed_ || Cancelled(settings_.cancel)) {
        return;
      }
      std::vector<TapResult>& out = (*results_)[k];
      const std::string& fingerprint = fingerprints[static_cast<std::size_t>(id)];
      const bool reached = mine ? expander.ExpandFrom(*held[static_cast<std::size_t>(id)], WayTo(id), fingerprint, out)
                                : expander.Expand(WayTo(id), fingerprint, out);
      if (!reached) {
        failed_ = true;
        return;
      }
      if (settings_.stopAtAnswer && !out.empty() && out.back().outcome == TapOutcome::Cleared) {
        std::int64_t first = firstClear_;
        while (static_cast<std::int64_t>(k) < first && !firstClear_.compare_exchange_weak(first, static_cast<std::int64_t>(k))) {
        }
      }
    }
  }

  const std::filesystem::path& levelFile_;
  const SolverSettings& settings_;
  int size_;  // written before the workers may read it, under the mutex
  std::vector<std::thread> threads_;
  std::unique_ptr<Seat> here_;  // the one world, with onCallingThread
  std::string startProblem_;
  std::string workProblem_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int opened_ = 0;
  int done_ = 0;
  std::int64_t layer_ = 0;
  bool quit_ = false;
  game::ContentErrors openErrors_;
  TapOutcome startOutcome_ = TapOutcome::Stuck;
  std::string startFingerprint_;
  const std::vector<std::int32_t>* frontier_ = nullptr;
  std::vector<std::vector<TapResult>>* results_ = nullptr;
  std::unique_ptr<std::atomic<bool>[]> claimed_;
  std::vector<int> expandedBy_;
  std::shared_ptr<engine::Snapshot> startHeld_;
  bool holdNew_ = false;
  std::atomic<std::int64_t> firstClear_{0};
  std::atomic<bool> failed_{false};
  std::int64_t taps_ = 0;
  std::int64_t loads_ = 0;
  std::int64_t frames_ = 0;
};

// Replays the answer at the game's own pace on a thread of its own, as `check` replays a recorded solution.
// Empty when it clears the level; otherwise why not.
std::string ClearsAtTheGamesPace(const std::filesystem::path& levelFile, const std::vector<engine::Vector2>& taps,
                                 const ThreadStarter& starter, bool here) {
  bool cleared = false;
  std::string failure;
  const auto play = [&] {
      const engine::LogQuietThread quiet;
      try {
        ReplaySettings settings;
        settings.level = levelFile.string();
        settings.taps = taps;
        ReplayRunner runner(std::move(settings));
        game::ContentErrors errors;
        cleared = runner.Run(errors) && runner.report()["result"] == "cleared";
      } catch (const std::exception& e) {
        failure = std::string("the answer found could not be replayed: ") + e.what();
      }
  };
  if (here) {
    play();
  } else {
    std::thread replay;
    try {
      replay = StartThread(starter, play);
    } catch (const std::exception& e) {
      return std::string("the answer found could not be replayed: no thread could be started (") + e.what() + ")";
    }
    replay.join();
  }
  if (!failure.empty()) {
    return failure;
  }
  return cleared ? std::string() : "the answer found does not clear the level when replayed at speed 1 and 1/60 s";
}

}  // namespace

Solver::Solver(std::filesystem::path levelFile, SolverSettings settings)
    : levelFile_(std::move(levelFile)), settings_(std::move(settings)) {}

int Solver::ThreadsFor(int requested) {
  if (requested > 0) {
    return requested;
  }
#ifndef __EMSCRIPTEN__
  // The cores this process may run on (taskset and container limits narrow them), not all the machine has.
  // (The browser has no such mask to read.)
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof(cores), &cores) == 0) {
    return std::max(1, CPU_COUNT(&cores));
  }
#endif
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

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
  const int wanted = settings_.onCallingThread ? 1 : ThreadsFor(settings_.threads);
  Crew crew(levelFile_, settings_, wanted);
  const bool opened = crew.Start(errors);
  report.threads = crew.size();
  if (report.threads == 0) {
    report.result = SolveResult::Failed;
    report.problem = "no search thread could be started (" + crew.startProblem() + ")";
    return true;
  }
  if (!opened) {
    return false;
  }
  if (report.threads < wanted) {
    engine::Log::Warning("Only " + std::to_string(report.threads) + " of " + std::to_string(wanted) +
                         " search threads could be started (" + crew.startProblem() + "): the search goes on with those");
  }
  const auto finish = [&](SolveResult result) {
    crew.Stop();
    report.result = result;
    report.tapsPlayed = crew.taps();
    report.loads = crew.loads();
    report.frames = crew.frames();
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return true;
  };

  if (!crew.workProblem().empty()) {
    report.problem = crew.workProblem();
    return finish(SolveResult::Failed);
  }
  switch (crew.startOutcome()) {
    case TapOutcome::Ready:
      break;
    case TapOutcome::Cleared:
      return finish(SolveResult::ClearedAlready);
    case TapOutcome::Dead:
      return finish(SolveResult::HeroDead);
    case TapOutcome::Stuck:
      report.problem = "the level was not ready for a tap within " +
                       std::to_string(static_cast<int>(SolverWorld::kSecondsPerTap)) + " game seconds";
      return finish(SolveResult::Failed);
  }

  crew.fingerprints.push_back(crew.startFingerprint());
  std::unordered_set<std::string_view>& seen = crew.seen;
  seen.insert(crew.fingerprints.front());
  crew.held.push_back(std::move(crew.startHeld()));
  crew.owners.push_back(0);
  std::vector<std::int32_t> frontier{0};
  std::vector<std::vector<TapResult>> results;
  std::int32_t cleared = -1;
  for (int depth = 0; depth < settings_.maxTaps && !frontier.empty() && (cleared < 0 || !settings_.stopAtAnswer);
       ++depth) {
    if (Cancelled(settings_.cancel)) {
      return finish(SolveResult::Cancelled);
    }
    const bool reached = crew.ExpandLayer(frontier, results, depth + 1 >= settings_.maxTaps);
    if (Cancelled(settings_.cancel)) {
      return finish(SolveResult::Cancelled);
    }
    if (!reached) {
      report.problem = crew.workProblem().empty() ? "a position could not be reached again by replaying its taps"
                                                  : crew.workProblem();
      return finish(SolveResult::Failed);
    }
    std::vector<std::int32_t> next;
    for (std::size_t k = 0; k < frontier.size() && (cleared < 0 || !settings_.stopAtAnswer); ++k) {
      const std::int32_t id = frontier[k];
      ++report.expanded;
      for (TapResult& result : results[k]) {
        if (result.outcome == TapOutcome::Stuck) {
          ++report.stuck;
          continue;
        }
        if (result.outcome == TapOutcome::Dead) {
          continue;
        }
        if (result.outcome == TapOutcome::Cleared) {
          if (cleared < 0) {
            crew.nodes.push_back(Node{id, result.tap});
            crew.fingerprints.emplace_back();
            crew.held.emplace_back();
            crew.owners.push_back(-1);
            cleared = static_cast<std::int32_t>(crew.nodes.size() - 1);
          }
          break;
        }
        if (seen.contains(result.fingerprint)) {
          continue;
        }
        crew.nodes.push_back(Node{id, result.tap});
        crew.fingerprints.push_back(std::move(result.fingerprint));
        crew.held.push_back(std::move(result.snapshot));
        crew.owners.push_back(crew.expandedBy(k));
        seen.insert(crew.fingerprints.back());
        next.push_back(static_cast<std::int32_t>(crew.nodes.size() - 1));
      }
      // An expanded position is not put back again, nor is a position found twice.
      crew.Recycle(crew.held[static_cast<std::size_t>(id)], crew.owners[static_cast<std::size_t>(id)]);
      for (TapResult& result : results[k]) {
        crew.Recycle(result.snapshot, crew.expandedBy(k));
      }
    }
    results.clear();
    report.depth = depth + 1;
    frontier = std::move(next);
  }
  report.states = static_cast<std::int64_t>(seen.size());
  if (settings_.keepPositions) {
    for (const std::string& fingerprint : crew.fingerprints) {
      if (!fingerprint.empty()) {
        report.positions.push_back(fingerprint);
      }
    }
  }
  if (cleared < 0) {
    return finish(SolveResult::Unsolvable);
  }
  report.taps = crew.WayTo(cleared);
  crew.Stop();
  if (settings_.verify) {
    std::vector<engine::Vector2> all = settings_.startTaps;
    all.insert(all.end(), report.taps.begin(), report.taps.end());
    report.problem = ClearsAtTheGamesPace(levelFile_, all, settings_.startThread, settings_.onCallingThread);
    if (!report.problem.empty()) {
      return finish(SolveResult::Failed);
    }
  }
  return finish(SolveResult::Solved);
}

}  // namespace tools
