// The undo history of the running level.
#include "game/hints/UndoManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/camera/InputManager.h"
#include "game/hints/LevelRewind.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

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

std::uint64_t UndoManager::Changes() {
  return changes;
}

void UndoManager::Awake() {
  Instance = this;
  ++changes;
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
    history.taps.insert(history.taps.end(), pending.begin(), pending.end());
    if (!pendingRedo) {
      history.redo.clear();
    }
    ++changes;
  }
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
  redoing = true;
  InputManager::SendTap(point);
  redoing = false;
  return true;
}

void UndoManager::Rewind() {
  const int scene = history.scene;
  std::vector<engine::Vector3> taps = history.taps;
  engine::Runtime::Current().RunBetweenFrames([scene, taps = std::move(taps)] { LevelRewind::Run(scene, taps); });
}

}  // namespace game
