// Live hints on a worker thread.
#include "game/hints/HintManager.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/hints/HintService.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/turns/GameManager.h"

namespace game {

struct HintManager::Job {
  HintService::Question question;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  HintService::Answer answer;
  std::thread thread;
};

namespace {

// Every search thread of the run. A finished one is joined on the next request; whatever still runs when
// the program ends is cancelled and joined then, so no thread outlives the game.
class Jobs {
 public:
  ~Jobs() {
    for (const auto& job : jobs_) {
      job->cancel = true;
    }
    for (const auto& job : jobs_) {
      if (job->thread.joinable()) {
        job->thread.join();
      }
    }
  }
  template <typename JobPtr>
  void Add(JobPtr job) {
    Reap();
    jobs_.push_back(std::move(job));
  }
  void Reap() {
    jobs_.erase(std::remove_if(jobs_.begin(), jobs_.end(),
                               [](const auto& job) {
                                 if (!job->done) {
                                   return false;
                                 }
                                 if (job->thread.joinable()) {
                                   job->thread.join();
                                 }
                                 return true;
                               }),
                jobs_.end());
  }

 private:
  std::vector<std::shared_ptr<HintManager::Job>> jobs_;
};

Jobs& AllJobs() {
  static Jobs jobs;
  return jobs;
}

}  // namespace

void HintManager::Awake() {
  Instance = this;
}

void HintManager::Start() {
  if (hintButton != nullptr) {
    hintButton->SetActive(IsOffered());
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
  HintService* service = HintService::Installed();
  if (service == nullptr) {
    changesAtAnswer = UndoManager::Changes();
    text = kUnavailableText;
    if (LevelSolutionManager::Instance != nullptr) {
      LevelSolutionManager::Instance->ShowHintText(*text);
    }
    return true;
  }
  job = std::make_shared<Job>();
  job->question.scene = gameObject().scene().buildIndex();
  job->question.taps = undo->taps();
  changesAtRequest = UndoManager::Changes();
  Job* raw = job.get();
  job->thread = std::thread([raw, service] {
    raw->answer = service->Solve(raw->question, raw->cancel);
    raw->done = true;
  });
  AllJobs().Add(job);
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
}

void HintManager::TakeAnswer() {
  if (!job || !job->done) {
    return;
  }
  const std::shared_ptr<Job> answered = std::move(job);
  job.reset();
  UndoManager* undo = UndoManager::Instance;
  if (undo != nullptr) {
    undo->Settle();
  }
  const bool samePosition = undo != nullptr && !undo->Unsettled() && UndoManager::Changes() == changesAtRequest;
  if (!samePosition || answered->answer.outcome == HintService::Outcome::Cancelled) {
    return;  // the board moved on meanwhile: the answer is for a position that is gone
  }
  changesAtAnswer = changesAtRequest;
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
  if (marked || text) {
    if (LevelSolutionManager::Instance != nullptr) {
      LevelSolutionManager::Instance->HideHint();
    }
  }
  marked.reset();
  text.reset();
}

}  // namespace game
