// Builds one level headless and plays its recorded solution tap by tap, as the replay command does,
// timing the frames and counting the heap allocations made on its thread during them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Types.h"

namespace game {
class SceneBuilder;
}
namespace tools {
class RunDataDirectory;
class RunGameStatics;
}  // namespace tools

namespace bench {

class SolutionPlayer {
 public:
  static constexpr double kStep = engine::Runtime::kFixedStep;

  struct Totals {
    bool cleared = false;
    std::uint64_t frames = 0;
    double seconds = 0.0;  // wall time of all frames
    // The frames before the first tap (the level's first frame runs its start steps, which finish the
    // level's setup) and the heap allocations made in them.
    std::uint64_t startFrames = 0;
    std::uint64_t startAllocations = 0;
    // Heap allocations in the frames from the first tap on: steady play, which should allocate nothing.
    std::uint64_t allocations = 0;
    // The frames during which something moves or a hero walks (not waiting for the player), from the
    // first tap on.
    std::uint64_t turnFrames = 0;
    double turnSeconds = 0.0;
    std::uint64_t turnAllocations = 0;
    void Add(const Totals& run);
  };

  // Loads the level file as scene `scene` in a fresh runtime with a private data directory.
  SolutionPlayer(const std::filesystem::path& levelFile, int scene);
  ~SolutionPlayer();
  SolutionPlayer(const SolutionPlayer&) = delete;
  SolutionPlayer& operator=(const SolutionPlayer&) = delete;

  bool ok() const { return ok_; }
  // Plays every step of the level's solution, then runs until the board is at rest.
  Totals Play();
  // Sends each tap once the board is ready for it, then runs until the board is ready again (or the
  // level is cleared). Alive tells whether the level is still being played afterwards.
  Totals PlayTaps(const std::vector<engine::Vector3>& taps);
  bool StillPlaying() const;
  // Runs frames without input.
  void RunFrames(int frames);

 private:
  void TimedFrame(Totals& totals, bool tapped);

  std::unique_ptr<tools::RunDataDirectory> dataDirectory_;
  std::unique_ptr<tools::RunGameStatics> statics_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<game::SceneBuilder> builder_;
  std::vector<engine::Vector3> solution_;
  bool ok_ = false;
};

}  // namespace bench
