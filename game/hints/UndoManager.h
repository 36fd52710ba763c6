// Taking moves back: the taps of the running level that changed the board, kept across the level's own
// restarts, undone by replaying the level without the last one (LevelRewind) and redone by playing it again.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace game {

class Player;

// One per level scene; the history itself is kept for the scene index across rebuilds. A tap counts when it
// changed the board: a step, a kill, a lever, a hero switch, or a queued walk. Leaving the level for
// another scene forgets it. A restart (retry, or a death) keeps the lost attempt: undo on the restarted
// level with nothing played yet brings it back, after a death without the fatal tap.
class UndoManager : public engine::Component {
 public:
  static inline thread_local UndoManager* Instance = nullptr;

  // What decides whether a tap did something, taken just before the tap.
  struct BoardMark {
    const Player* selected = nullptr;
    bool moving = false;
    std::int32_t counter = 0;
    int switchesOn = 0;
    bool queued = false;
    bool operator==(const BoardMark&) const = default;
  };
  static BoardMark Mark();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The tap at `point` was just sent to the turn controller; `before` was taken just before it.
  void TapSent(const engine::Vector3& point, const BoardMark& before);

  // Undo and redo wait for a board at rest in a level that is still being played.
  bool CanUndo() const;
  bool CanRedo() const;
  // Undo rebuilds the level between this frame and the next; redo sends the tap taken back last.
  bool Undo();
  bool Redo();

  const std::vector<engine::Vector3>& taps() const;
  const std::vector<engine::Vector3>& redoTaps() const;
  // Drops every level's history (a new run of the game, or a test).
  static void Forget();

 private:
  static bool BoardReady();
  void Rewind();

  bool redoing = false;
};

}  // namespace game
