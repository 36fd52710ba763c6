// Hints from the position graph and the solver.
#include "tools/SolverHintService.h"

#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "game/content/ContentError.h"
#include "tools/solver/Solver.h"

namespace tools {
namespace {

// A graph is the same for the same file (unchanged since: the editor can rewrite a level within the
// clock's grain and keep its size, so the text is compared too) and the same limits.
struct GraphKey {
  std::string file;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written;
  std::string text;
  int maxTaps = 0;
  std::size_t maxPositions = 0;
  std::size_t maxBytes = 0;
  std::int64_t maxTapsPlayed = 0;

  bool operator==(const GraphKey&) const = default;
};

bool KeyOf(const std::filesystem::path& file, const PositionGraphLimits& limits, GraphKey& key) {
  std::error_code error;
  key.file = std::filesystem::absolute(file, error).string();
  key.size = std::filesystem::file_size(file, error);
  if (error) {
    return false;
  }
  key.written = std::filesystem::last_write_time(file, error);
  std::ifstream in(file, std::ios::binary);
  key.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    return false;
  }
  key.maxTaps = limits.maxTaps;
  key.maxPositions = limits.maxPositions;
  key.maxBytes = limits.maxBytes;
  key.maxTapsPlayed = limits.maxTapsPlayed;
  return !error;
}

// The last few graphs built in the process, for a level played again (or replayed by a tool) soon after.
class GraphShelf {
 public:
  static constexpr std::size_t kKept = 4;

  std::shared_ptr<const PositionGraph> Find(const GraphKey& key) {
    std::lock_guard lock(mutex_);
    for (const auto& [kept, graph] : kept_) {
      if (kept == key) {
        return graph;
      }
    }
    return nullptr;
  }

  void Put(GraphKey key, std::shared_ptr<const PositionGraph> graph) {
    std::lock_guard lock(mutex_);
    kept_.emplace_back(std::move(key), std::move(graph));
    if (kept_.size() > kKept) {
      kept_.pop_front();
    }
  }

 private:
  std::mutex mutex_;
  std::deque<std::pair<GraphKey, std::shared_ptr<const PositionGraph>>> kept_;
};

GraphShelf& Shelf() {
  static GraphShelf shelf;
  return shelf;
}

// A slice of the graph's growth between two looks at the cancel flag.
constexpr auto kSlice = std::chrono::milliseconds(20);

}  // namespace

PositionGraphLimits SolverHintService::GraphLimits() {
  PositionGraphLimits limits;
  limits.maxTapsPlayed = 500'000;
  return limits;
}

SolverHintService::SolverHintService(std::vector<std::filesystem::path> levelFiles, PositionGraphLimits limits)
    : limits_(limits), levelFiles_(std::move(levelFiles)) {}

std::filesystem::path SolverHintService::FileOf(int scene) const {
  std::lock_guard lock(mutex_);
  if (scene < 1 || static_cast<std::size_t>(scene) > levelFiles_.size()) {
    return {};
  }
  return levelFiles_[static_cast<std::size_t>(scene) - 1];
}

void SolverHintService::SetSceneFile(int scene, const std::filesystem::path& file) {
  if (scene < 1) {
    return;
  }
  std::lock_guard lock(mutex_);
  if (levelFiles_.size() < static_cast<std::size_t>(scene)) {
    levelFiles_.resize(static_cast<std::size_t>(scene));
  }
  levelFiles_[static_cast<std::size_t>(scene) - 1] = file;
  ++filesChanged_;
  if (graphScene_ == scene) {
    graphScene_ = 0;
    graph_.reset();
  }
}

void SolverHintService::Prepare(int scene, const std::atomic<bool>& cancel) {
  std::uint64_t filesSeen = 0;
  {
    // A preparation that was cancelled before it got here (another level came first) changes nothing: the
    // install cancels the old one before it starts the new one.
    std::lock_guard lock(mutex_);
    if (cancel) {
      return;
    }
    graphScene_ = scene;
    graph_.reset();
    filesSeen = filesChanged_;
  }
  const std::filesystem::path file = FileOf(scene);
  if (file.empty()) {
    return;
  }
  GraphKey key;
  const bool keyed = KeyOf(file, limits_, key);
  std::shared_ptr<const PositionGraph> ready = keyed ? Shelf().Find(key) : nullptr;
  if (ready == nullptr) {
    auto graph = std::make_shared<PositionGraph>(file, limits_);
    game::ContentErrors errors;
    if (!graph->Open(errors)) {
      return;
    }
    while (!cancel && graph->Grow(std::chrono::steady_clock::now() + kSlice)) {
    }
    if (!graph->done()) {
      return;  // cancelled, or failed: every question goes to the search
    }
    ready = graph;
    if (keyed) {
      Shelf().Put(std::move(key), ready);
    }
  }
  std::lock_guard lock(mutex_);
  if (graphScene_ == scene && filesChanged_ == filesSeen && !cancel) {
    graph_ = std::move(ready);
  }
}

std::shared_ptr<const PositionGraph> SolverHintService::graph(int scene) const {
  std::lock_guard lock(mutex_);
  return graphScene_ == scene ? graph_ : nullptr;
}

bool SolverHintService::Lookup(const Question& question, Answer& answer) {
  std::lock_guard lock(mutex_);
  if (graph_ == nullptr || graphScene_ != question.scene || question.fingerprint.empty()) {
    return false;
  }
  const std::int32_t at = graph_->Find(question.fingerprint);
  if (at < 0) {
    return false;  // beyond the graph's limit or its cap
  }
  engine::Vector2 tap;
  if (graph_->Shortest(at) && graph_->NextTap(at, tap)) {
    answer.outcome = Outcome::Tap;
    answer.tap = engine::Vector3(tap.x, 0.0f, tap.y);
    return true;
  }
  if (graph_->NoWay(at)) {
    answer.outcome = Outcome::NoWay;
    return true;
  }
  return false;
}

game::HintService::Answer SolverHintService::Solve(const Question& question, const std::atomic<bool>& cancel) {
  Answer answer;
  const std::filesystem::path file = FileOf(question.scene);
  if (file.empty()) {
    return answer;  // Failed: not a level of this game
  }
  SolverSettings settings;
  for (const engine::Vector3& tap : question.taps) {
    settings.startTaps.emplace_back(tap.x, tap.z);
  }
  settings.cancel = &cancel;
  settings.threads = 1;     // the game keeps the other cores
  settings.onCallingThread = searchHere_;
  settings.verify = false;  // only the first tap is shown, and the search plays by the game's own rules
  Solver solver(file, settings);
  SolveReport report;
  game::ContentErrors errors;
  if (!solver.Solve(report, errors)) {
    return answer;
  }
  switch (report.result) {
    case SolveResult::Solved:
      if (!report.taps.empty()) {
        answer.outcome = Outcome::Tap;
        answer.tap = engine::Vector3(report.taps.front().x, 0.0f, report.taps.front().y);
      }
      break;
    case SolveResult::Unsolvable:
    case SolveResult::HeroDead:
      answer.outcome = Outcome::NoWay;
      break;
    case SolveResult::Cancelled:
      answer.outcome = Outcome::Cancelled;
      break;
    default:
      break;
  }
  return answer;
}

}  // namespace tools
