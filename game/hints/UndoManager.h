// Taking moves back: the taps of the running level that changed the board, kept across the level's own
// restarts, with the position each of them left held in memory: undo and redo put the neighbouring position
// back in place (PositionList), or rebuild the level and replay (LevelRewind) where none is held.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "game/turns/BoardFingerprint.h"

namespace game {

// One per level scene; the history itself is kept for the scene index across rebuilds. A tap counts when it
// changed the board, judged once the game is next ready for input (or the level has ended): the board's
// fingerprint then differs from the one before the tap. So a step, a kill (a bolt from afar lands frames
// after its tap), a lever and a hero switch each count as one tap. A tap sent while the board is busy
// counts with the tap that set it moving when it queued (or dropped) a walk. Leaving the level for
// another scene forgets it. A restart (retry, or a death) keeps the lost attempt: undo on the restarted
// level with nothing played yet brings it back, after a death without the fatal tap.
class UndoManager : public engine::Component {
 public:
  static inline thread_local UndoManager* Instance = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Around a tap sent to the turn controller: just before it, and just after it with its board point.
  void BeforeTap();
  void TapSent(const engine::Vector3& point);
  // Judges the taps sent since the board was last at rest, if it is at rest again (or the level ended).
  void Settle();
  // Grows whenever the history changes (a tap kept, an undo, a new start of the level): a hint is for
  // the history it was asked at.
  static std::uint64_t Changes();
  // True while sent taps wait for the board to come to rest.
  bool Unsettled() const { return !pending.empty(); }

  // Undo and redo wait for a board at rest in a level that is still being played.
  bool CanUndo() const;
  bool CanRedo() const;
  // Undo puts the position before the last tap back between this frame and the next, or rebuilds the
  // level and replays without that tap where the position is not held (the lost attempt of a restart, a
  // position further back than those held, one taken before a preference changed). Redo puts back the
  // position the tap taken back last had left, or sends that tap again.
  bool Undo();
  bool Redo();

  // Between frames, from the loop that runs them: takes the position of the running level once it has
  // come to rest after a tap (and its start), for undo and redo to put back.
  static void BetweenFrames();
  // Undo and redo rebuild and replay even where a position is held: the reference path that tests and
  // benchmarks compare with.
  static inline thread_local bool restoreByReplay = false;
  // Undos and redos done so far on this thread by putting a held position back in place.
  static std::uint64_t InPlaceRestores();

  // The taps kept so far (those still waiting for the board to come to rest are not among them).
  const std::vector<engine::Vector3>& taps() const;
  const std::vector<engine::Vector3>& redoTaps() const;
  // Drops every level's history (a new run of the game, or a test).
  static void Forget();

 private:
  static bool BoardReady();
  void TakePosition();
  void Rewind();
  // Rebuilds the level and replays the history's taps (outside a frame).
  static void RewindNow();
  static void RestoreBetweenFrames(std::size_t index);

  bool redoing = false;
  BoardFingerprint fingerprint;
  // The taps sent since the board was last at rest, the fingerprint before the first of them, and whether
  // they were a redo.
  std::vector<engine::Vector3> pending;
  std::string before;
  std::string after;
  bool pendingRedo = false;
  bool sentAtRest = false;
  bool queuedBefore = false;
  engine::Vector3 queuedTarget{0.0f};
};

}  // namespace game
