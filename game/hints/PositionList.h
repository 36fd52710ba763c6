// The positions along the undo history held in memory, each put back in place by undo and redo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Snapshot;
}

namespace game {

// Position n is the board after the history's first n taps, taken between frames once it was at rest.
// Only the latest kMaxHeld positions are held: an undo further back rebuilds the level and replays, as
// does an undo to a position taken before a preference or the game speed changed (the scene read them
// as it was built). A snapshot dropped or replaced keeps its storage for the next position taken.
// Everything held belongs to one build of the level: a new build of the scene clears the list.
class PositionList {
 public:
  // A position of the largest campaign level takes about 265 kB (BM_PositionCapture): at most some 8.5 MB.
  static constexpr std::size_t kMaxHeld = 32;

  PositionList();
  PositionList(const PositionList&) = delete;
  PositionList& operator=(const PositionList&) = delete;
  ~PositionList();

  void Clear();
  // Position `index` is held and can be put back as it was taken.
  bool Holds(std::size_t index) const;
  // Takes the running level as it stands (between frames) as position `index`, for play at the game speed
  // `gameSpeed` (a silent replay runs at its own); an index past the last one held drops the ones in
  // between. False (with the reason, logged) when the level cannot be held.
  bool Capture(std::size_t index, float gameSpeed);
  // A position taken before the taps that led to it are judged: kept as position `index`, or dropped.
  bool HasCandidate() const { return candidate_.snapshot != nullptr; }
  void CaptureCandidate(float gameSpeed);
  void KeepCandidate(std::size_t index);
  void DropCandidate();
  // Drops the positions from `index` on (a new tap replaced the line that redo would have played).
  void DropFrom(std::size_t index);
  // Puts position `index` back in place between frames, leaving alone what the player chose and what runs
  // beside the level: the view, the undo history and the hint (whose answer the history's change drops),
  // the sound switches; the sounds of the taps taken back are stopped, and the opening fade is over.
  // False (with the reason, nothing changed) when the position cannot be put back.
  bool Restore(std::size_t index, std::string& problem);

  std::size_t held() const { return held_.size(); }

 private:
  struct Held {
    std::unique_ptr<engine::Snapshot> snapshot;
    std::uint64_t preferences = 0;
    float gameSpeed = 1.0f;
  };
  // The slot of position `index`, made if need be; none for a position older than those held.
  Held* SlotFor(std::size_t index);
  bool Take(Held& into, float gameSpeed);
  void Spare(Held& held);
  bool Valid(const Held& held) const;

  std::size_t first_ = 0;  // the index of held_[0]
  std::vector<Held> held_;
  Held candidate_;
  std::vector<std::unique_ptr<engine::Snapshot>> spare_;
  // A capture of this build failed: no other is tried until the level is built again.
  bool refused_ = false;
};

}  // namespace game
