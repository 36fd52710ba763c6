// The undo history of the running level.
#include "game/hints/UndoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/camera/InputManager.h"
#include "game/characters/Player.h"
#include "game/hints/LevelRewind.h"
#include "game/mechanics/Switch.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

// Records the taps that changed the board and takes them back by replaying the level without the
// last one. TapSent compares the board before and after a tap and appends it to the history, Undo
// moves the last tap to the redo list and has the level rebuilt, and Redo sends it again as an
// ordinary tap. The history lives outside the component, one per thread, because each rebuild
// creates a new UndoManager. Its Awake decides whether the load is a replay, a restart or another
// level.
struct Attempt {
  std::vector<engine::Vector3> taps;
  bool endedByDeath = false;
};

// Kept for the scene index across the level's rebuilds and restarts.
struct History {
  int scene = -1;
  std::uint64_t loadSerial = 0;
  std::vector<engine::Vector3> taps;
  std::vector<engine::Vector3> redo;
  std::vector<Attempt> attempts;
  bool died = false;
};

thread_local History history;

}  // namespace

const std::vector<engine::Vector3>& UndoManager::taps() const {
  return history.taps;
}

const std::vector<engine::Vector3>& UndoManager::redoTaps() const {
  return history.redo;
}

void UndoManager::Forget() {
  history = History{};
}

// Switches are compared by how many are on, so a tap that turns one on takes the count from 1 to 2
// and the marks differ. Without a game manager the mark keeps its defaults.
UndoManager::BoardMark UndoManager::Mark() {
  BoardMark mark;
  const GameManager* game = GameManager::Instance;
  if (game == nullptr) {
    return mark;
  }
  mark.selected = game->GetPlayer();
  mark.moving = mark.selected != nullptr && (mark.selected->move || mark.selected->IsMoving());
  mark.counter = game->GetElementOrEnemyMoving();
  mark.queued = game->IsTargetDestinationDefined();
  for (const engine::GameObject* object : game->gameObject().scene().FindGameObjectsWithTag("Switch")) {
    const Switch* each = object->GetComponent<Switch>();
    mark.switchesOn += each != nullptr && each->isActivated ? 1 : 0;
  }
  return mark;
}

void UndoManager::Awake() {
  Instance = this;
  const int scene = gameObject().scene().buildIndex();
  const std::uint64_t serial = engine::SceneManager::Get().loadsCompleted();
  if (LevelRewind::Active()) {
    // A replay is a load as well. Taking over its serial lets a retry straight after an undo still
    // count as the next load.
    history.loadSerial = serial;
    return;
  }
  // The same level again, straight after itself: a restart, whose lost attempt is kept.
  const bool restart = history.scene == scene && serial == history.loadSerial + 1;
  // If the level woke at load 7, a retry wakes at 8 and is a restart. With the menu loaded in
  // between it wakes at 9, and the history is dropped.
  if (!restart) {
    history = History{};
  } else if (!history.taps.empty()) {
    // Must come before died is reset below, as the attempt records how it ended. A restart with
    // nothing played adds no attempt but keeps the earlier ones.
    history.attempts.push_back(Attempt{std::move(history.taps), history.died});
  }
  history.scene = scene;
  history.loadSerial = serial;
  history.taps.clear();
  history.redo.clear();
  history.died = false;
}

void UndoManager::Update() {
  if (GameManager::Instance != nullptr && GameManager::Instance->IsPlayerDead()) {
    // Noted while the dead hero's level is still running, because the Awake after the restart can
    // no longer ask the old game manager.
    history.died = true;
  }
}

void UndoManager::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void UndoManager::TapSent(const engine::Vector3& point, const BoardMark& before) {
  const BoardMark after = Mark();
  const bool changed = after.moving || after.counter != 0 || !(after == before);
  if (!changed) {
    return;
  }
  history.taps.push_back(point);
  // A new move makes the undone taps obsolete, but a redone one must leave the rest: with C and B
  // waiting, redoing B keeps C.
  if (!redoing) {
    history.redo.clear();
  }
}

bool UndoManager::BoardReady() {
  const GameManager* game = GameManager::Instance;
  return game != nullptr && !game->IsMainMenu() && !game->levelCleared && !game->IsPlayerDead() && !game->menuOpen &&
         game->IsReadyForInput();
}

bool UndoManager::CanUndo() const {
  return BoardReady() && (!history.taps.empty() || !history.attempts.empty());
}

bool UndoManager::CanRedo() const {
  return BoardReady() && !history.redo.empty();
}

bool UndoManager::Undo() {
  if (!CanUndo()) {
    return false;
  }
  // With A, B, C played, two undos leave A in taps and C, B in redo, so Redo takes B from the back
  // first.
  if (!history.taps.empty()) {
    history.redo.push_back(history.taps.back());
    history.taps.pop_back();
  } else {
    // Nothing played since a restart: the lost attempt comes back, without the tap that killed the hero.
    Attempt attempt = std::move(history.attempts.back());
    history.attempts.pop_back();
    if (attempt.endedByDeath && !attempt.taps.empty()) {
      attempt.taps.pop_back();
    }
    history.taps = std::move(attempt.taps);
    // These taps followed on from the restarted board, not from the attempt that now comes back.
    history.redo.clear();
  }
  Rewind();
  return true;
}

bool UndoManager::Redo() {
  if (!CanRedo()) {
    return false;
  }
  const engine::Vector3 point = history.redo.back();
  history.redo.pop_back();
  // Raised only around SendTap, so that a TapSent made within that call does not clear the redo
  // list.
  redoing = true;
  InputManager::SendTap(point);
  redoing = false;
  return true;
}

void UndoManager::Rewind() {
  const int scene = history.scene;
  std::vector<engine::Vector3> taps = history.taps;
  // The replay starts after this frame and its load replaces this component, so the lambda carries
  // its own copies of the scene index and the taps and does not capture this.
  engine::Runtime::Current().RunBetweenFrames([scene, taps = std::move(taps)] { LevelRewind::Run(scene, taps); });
}

}  // namespace game
