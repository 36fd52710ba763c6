// The undo history of the running level.
#include "game/hints/UndoManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/camera/InputManager.h"
#include "game/hints/HintManager.h"
#include "game/hints/LevelRewind.h"
#include "game/hints/PositionList.h"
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
thread_local std::uint64_t changes = 0;
thread_local std::uint64_t inPlaceRestores = 0;
// The positions of the level's present build (every build of the scene starts a new list).
thread_local PositionList positions;

}  // namespace

const std::vector<engine::Vector3>& UndoManager::taps() const {
  return history.taps;
}

const std::vector<engine::Vector3>& UndoManager::redoTaps() const {
  return history.redo;
}

void UndoManager::Forget() {
  history = History{};
  positions.Clear();
}

std::uint64_t UndoManager::Changes() {
  return changes;
}

std::uint64_t UndoManager::InPlaceRestores() {
  return inPlaceRestores;
}

void UndoManager::Awake() {
  Instance = this;
  ++changes;
  positions.Clear();
  const int scene = gameObject().scene().buildIndex();
  const std::uint64_t serial = engine::SceneManager::Get().loadsCompleted();
  if (LevelRewind::Active()) {
    history.loadSerial = serial;
    return;
  }
  // The same level again, straight after itself: a restart, whose lost attempt is kept.
  const bool restart = history.scene == scene && serial == history.loadSerial + 1;
  if (!restart) {
    history = History{};
  } else if (!history.taps.empty()) {
    history.attempts.push_back(Attempt{std::move(history.taps), history.died});
  }
  history.scene = scene;
  history.loadSerial = serial;
  history.taps.clear();
  history.redo.clear();
  history.died = false;
}

void UndoManager::Start() {
  // Every object of the level has woken: the fingerprint can number the board.
  fingerprint.Index(gameObject().scene());
}

void UndoManager::Update() {
  Settle();
  if (GameManager::Instance != nullptr && GameManager::Instance->IsPlayerDead()) {
    history.died = true;
  }
}

void UndoManager::OnDestroy() {
  // The level ends before its last taps came to rest (a death restarts it): a death changed the board.
  if (!pending.empty() && history.died) {
    history.taps.insert(history.taps.end(), pending.begin(), pending.end());
    ++changes;
  }
  pending.clear();
  positions.DropCandidate();
  if (Instance == this) {
    Instance = nullptr;
  }
}

void UndoManager::BeforeTap() {
  Settle();
  const GameManager* game = GameManager::Instance;
  sentAtRest = game != nullptr && game->IsReadyForInput();
  queuedBefore = game != nullptr && game->IsTargetDestinationDefined();
  queuedTarget = game != nullptr ? game->GetTargetDestination() : engine::Vector3(0.0f);
  if (sentAtRest && pending.empty()) {
    fingerprint.Take(before);
  }
}

void UndoManager::TapSent(const engine::Vector3& point) {
  const GameManager* game = GameManager::Instance;
  if (game == nullptr) {
    return;
  }
  if (!sentAtRest) {
    // On a busy board a tap can only queue a walk, or drop the one queued.
    const bool queued = game->IsTargetDestinationDefined();
    const bool queueChanged =
        queued != queuedBefore || (queued && !(game->GetTargetDestination() == queuedTarget));
    if (pending.empty() || !queueChanged) {
      return;
    }
  }
  pending.push_back(point);
  pendingRedo = pendingRedo || redoing;
}

void UndoManager::Settle() {
  const GameManager* game = GameManager::Instance;
  if (pending.empty() || game == nullptr ||
      !(game->IsReadyForInput() || game->levelCleared || game->IsPlayerDead())) {
    return;
  }
  fingerprint.Take(after);
  if (after != before) {
    if (!pendingRedo) {
      history.redo.clear();
      positions.DropFrom(history.taps.size() + 1);
    }
    history.taps.insert(history.taps.end(), pending.begin(), pending.end());
    positions.KeepCandidate(history.taps.size());
    ++changes;
  }
  positions.DropCandidate();
  pending.clear();
  pendingRedo = false;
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
  Settle();
  if (!CanUndo()) {
    return false;
  }
  if (!history.taps.empty()) {
    history.redo.push_back(history.taps.back());
    history.taps.pop_back();
    if (!restoreByReplay && positions.Holds(history.taps.size())) {
      ++changes;
      RestoreBetweenFrames(history.taps.size());
      return true;
    }
  } else {
    // Nothing played since a restart: the lost attempt comes back, without the tap that killed the hero.
    Attempt attempt = std::move(history.attempts.back());
    history.attempts.pop_back();
    if (attempt.endedByDeath && !attempt.taps.empty()) {
      attempt.taps.pop_back();
    }
    history.taps = std::move(attempt.taps);
    history.redo.clear();
  }
  ++changes;
  Rewind();
  return true;
}

bool UndoManager::Redo() {
  Settle();
  if (!CanRedo()) {
    return false;
  }
  const engine::Vector3 point = history.redo.back();
  history.redo.pop_back();
  if (!restoreByReplay && positions.Holds(history.taps.size() + 1)) {
    history.taps.push_back(point);
    ++changes;
    RestoreBetweenFrames(history.taps.size());
    return true;
  }
  redoing = true;
  InputManager::SendTap(point);
  redoing = false;
  return true;
}

void UndoManager::Rewind() {
  engine::Runtime::Current().RunBetweenFrames([] { RewindNow(); });
}

void UndoManager::RestoreBetweenFrames(std::size_t index) {
  engine::Runtime::Current().RunBetweenFrames([index] {
    std::string problem;
    if (positions.Restore(index, problem)) {
      // A tap sent in the frame of the undo was taken back with the rest, as a rebuilt level forgets it.
      if (Instance != nullptr) {
        Instance->pending.clear();
        Instance->pendingRedo = false;
      }
      positions.DropCandidate();
      ++inPlaceRestores;
      return;
    }
    // Nothing was changed: the level is rebuilt and replayed instead.
    engine::Log::Warning("The position cannot be put back in place (" + problem + "); the level is replayed");
    positions.Clear();
    RewindNow();
  });
}

void UndoManager::RewindNow() {
  const std::vector<engine::Vector3> taps = history.taps;
  if (restoreByReplay) {
    LevelRewind::Run(history.scene, taps);
    return;
  }
  // The positions the replay passes through are held on the way, for the undos and redos that follow.
  const float speed = GameManager::GameSpeedMultiplier;
  LevelRewind::Run(history.scene, taps, [speed](std::size_t played) {
    positions.Capture(played, speed);
  });
}

void UndoManager::BetweenFrames() {
  if (Instance != nullptr && !engine::Runtime::Current().inFrame()) {
    Instance->TakePosition();
  }
}

void UndoManager::TakePosition() {
  // Only a board at rest with no panel open and no hint shown or asked for: a position put back shows
  // what the player saw when first there.
  const HintManager* hint = HintManager::Instance;
  if (!BoardReady() || engine::SceneManager::Get().HasPendingLoad() ||
      (hint != nullptr && (hint->IsWaiting() || hint->markedTap() || hint->hintText()))) {
    return;
  }
  if (!pending.empty()) {
    if (!positions.HasCandidate()) {
      positions.CaptureCandidate(GameManager::GameSpeedMultiplier);
    }
    return;
  }
  if (!positions.Holds(history.taps.size())) {
    positions.Capture(history.taps.size(), GameManager::GameSpeedMultiplier);
  }
}

}  // namespace game
