// The live hint answered from the level's position graph, built when the level starts, and by the solver
// (the level's own scenes played headless on the asking worker thread, from the taps the player has made
// so far) wherever the graph cannot answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "game/hints/HintService.h"
#include "tools/solver/PositionGraph.h"

namespace tools {

class SolverHintService final : public game::HintService {
 public:
  // The hint's graphs: those of `check`, and no more than 500,000 taps played to build one (the campaign's
  // largest, level 46, takes 410,000, 2.5 s on one core of a release build); a level past it is answered
  // by the search where its capped graph cannot, and a headless run, which waits for the graph, waits no
  // longer than that.
  static PositionGraphLimits GraphLimits();

  // Scene i (1..N) is levelFiles[i - 1], as the game's scene builder has them. `limits` bound each graph.
  explicit SolverHintService(std::vector<std::filesystem::path> levelFiles, PositionGraphLimits limits = GraphLimits());

  // Builds the scene's graph in slices, checking `cancel` between them; the graph of the level before goes.
  // A level's graph built before in this process (the file unchanged) is taken again at once.
  void Prepare(int scene, const std::atomic<bool>& cancel) override;
  // From the graph when it is ready and holds the question's position with a proven answer: a tap to a
  // position one tap nearer the goal (or that clears the level), or "no way" when none exists at all.
  bool Lookup(const Question& question, Answer& answer) override;
  // A scene past the campaign's files plays `file` from now on; its graph, if any, goes.
  void SetSceneFile(int scene, const std::filesystem::path& file) override;
  // A fresh search from the question's taps, as the fallback.
  Answer Solve(const Question& question, const std::atomic<bool>& cancel) override;

  // Solve's search runs on the asking thread itself (a thread that can start no other, such as the
  // browser's solver worker) instead of a thread of its own.
  void SearchOnCallingThread(bool here) { searchHere_ = here; }

  // The graph Prepare made for `scene`, once ready; null before.
  std::shared_ptr<const PositionGraph> graph(int scene) const;

 private:
  // The level file of `scene`, or empty when it has none.
  std::filesystem::path FileOf(int scene) const;

  PositionGraphLimits limits_;
  bool searchHere_ = false;
  mutable std::mutex mutex_;  // guards the members below: Prepare publishes, Lookup reads
  std::vector<std::filesystem::path> levelFiles_;
  int graphScene_ = 0;
  std::shared_ptr<const PositionGraph> graph_;
  // Raised by every SetSceneFile, so a preparation that began before one does not publish its graph.
  std::uint64_t filesChanged_ = 0;
};

}  // namespace tools
