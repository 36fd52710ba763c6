// A hint service put in place on this thread for a scope's length, owning the searches asked of it.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "game/hints/HintService.h"

namespace game {

// The live hint asks the install of its own thread (each side-by-side replay has its own). Every search
// asked through an install runs on a worker thread that the install owns: when the scope ends, whatever
// still runs is cancelled and joined before the service can go, and the install before comes back.
class HintInstall {
 public:
  // One search: its question, its answer once done, and its thread.
  struct Search {
    HintService::Question question;
    std::atomic<bool> cancel{false};
    std::atomic<bool> done{false};
    HintService::Answer answer;
    std::thread thread;
  };

  explicit HintInstall(HintService* service);
  HintInstall(const HintInstall&) = delete;
  HintInstall& operator=(const HintInstall&) = delete;
  ~HintInstall();

  // The install in force on this thread, or none: without one the hint says it cannot help.
  static HintInstall* Current() { return current; }
  HintService* service() const { return service_; }

  // Starts the search of `question` on a worker thread of its own. When no thread can be had, the search
  // is done at once with the answer Failed.
  std::shared_ptr<Search> Ask(HintService::Question question);

 private:
  void JoinFinished();

  static inline thread_local HintInstall* current = nullptr;

  HintService* service_;
  HintInstall* previous_;
  std::vector<std::shared_ptr<Search>> searches_;
};

}  // namespace game
