// Live hints on a worker thread.
#include "game/hints/HintManager.h"

#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/hints/HintService.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/turns/GameManager.h"

namespace game {

void HintManager::Awake() {
  Instance = this;
}

void HintManager::Start() {
  if (hintButton != nullptr) {
    hintButton->SetActive(IsOffered());
  }
  fingerprint.Index(gameObject().scene());
  HintInstall* install = HintInstall::Current();
  if (IsOffered() && install != nullptr && install->service() != nullptr) {
    install->Prepare(gameObject().scene().buildIndex());
  }
}

void HintManager::OnDestroy() {
  if (job) {
    job->cancel = true;  // leaving the level ends its search
  }
  if (Instance == this) {
    Instance = nullptr;
  }
}

bool HintManager::IsOffered() const {
  const LevelSolutionManager* solution = LevelSolutionManager::Instance;
  return solution == nullptr || (solution->tutorialTextList.empty() && !solution->showSolution);
}

bool HintManager::IsWaiting() const {
  return job != nullptr;
}

bool HintManager::RequestHint() {
  const GameManager* game = GameManager::Instance;
  UndoManager* undo = UndoManager::Instance;
  if (undo != nullptr) {
    undo->Settle();  // the question carries the last tap once the board has come to rest after it
  }
  if (!IsOffered() || game == nullptr || undo == nullptr || game->levelCleared || game->IsPlayerDead() ||
      !game->IsReadyForInput()) {
    return false;
  }
  if (job) {
    job->cancel = true;  // a second request replaces the first
  }
  Clear();
  HintInstall* install = HintInstall::Current();
  if (install == nullptr || install->service() == nullptr) {
    changesAtAnswer = UndoManager::Changes();
    text = kUnavailableText;
    if (LevelSolutionManager::Instance != nullptr) {
      LevelSolutionManager::Instance->ShowHintText(*text);
    }
    return true;
  }
  HintService::Question question;
  question.scene = gameObject().scene().buildIndex();
  question.taps = undo->taps();
  fingerprint.Take(question.fingerprint);
  changesAtRequest = UndoManager::Changes();
  askedAt = engine::Time::realtimeAsDouble();
  job = install->Ask(std::move(question));
  return true;
}

void HintManager::WaitForAnswer() {
  while (job && !job->done) {
    std::this_thread::yield();
  }
  TakeAnswer();
}

void HintManager::Update() {
  TakeAnswer();
  // A hint is for the position it was asked in: the first move after it takes it away, from its start.
  UndoManager* undo = UndoManager::Instance;
  if (undo != nullptr) {
    undo->Settle();
  }
  const bool moved = UndoManager::Changes() != changesAtAnswer || (undo != nullptr && undo->Unsettled());
  if ((marked || text) && moved) {
    Clear();
  }
  if (!job) {
    return;
  }
  // While the answer is worked out the panel says so, until the answer comes or the board moves on (whose
  // answer will not be shown).
  const bool movedSinceAsked = UndoManager::Changes() != changesAtRequest || (undo != nullptr && undo->Unsettled());
  if (workingShown && movedSinceAsked) {
    HideWorkingWords();
  } else if (!workingShown && !movedSinceAsked && engine::Time::realtimeAsDouble() - askedAt >= kWorkingWordsAfter &&
             LevelSolutionManager::Instance != nullptr) {
    LevelSolutionManager::Instance->ShowHintText(kWorkingText);
    workingShown = true;
  }
}

void HintManager::HideWorkingWords() {
  if (workingShown && LevelSolutionManager::Instance != nullptr) {
    LevelSolutionManager::Instance->HideHint();
  }
  workingShown = false;
}

void HintManager::TakeAnswer() {
  if (!job || !job->done) {
    return;
  }
  const std::shared_ptr<HintInstall::Search> answered = std::move(job);
  job.reset();
  HideWorkingWords();
  UndoManager* undo = UndoManager::Instance;
  if (undo != nullptr) {
    undo->Settle();
  }
  const bool samePosition = undo != nullptr && !undo->Unsettled() && UndoManager::Changes() == changesAtRequest;
  if (!samePosition || answered->answer.outcome == HintService::Outcome::Cancelled) {
    return;  // the board moved on meanwhile: the answer is for a position that is gone
  }
  changesAtAnswer = changesAtRequest;
  byLookup = answered->lookedUp;
  LevelSolutionManager* solution = LevelSolutionManager::Instance;
  switch (answered->answer.outcome) {
    case HintService::Outcome::Tap:
      marked = answered->answer.tap;
      if (solution != nullptr) {
        solution->ShowHint(*marked);
      }
      return;
    case HintService::Outcome::NoWay:
      text = kNoWayText;
      break;
    default:
      text = kUnavailableText;
      break;
  }
  if (solution != nullptr) {
    solution->ShowHintText(*text);
  }
}

void HintManager::Clear() {
  if (marked || text || workingShown) {
    if (LevelSolutionManager::Instance != nullptr) {
      LevelSolutionManager::Instance->HideHint();
    }
  }
  marked.reset();
  text.reset();
  workingShown = false;
}

}  // namespace game
