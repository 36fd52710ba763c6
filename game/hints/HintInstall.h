// A hint service put in place on this thread for a scope's length, owning the searches asked of it.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "game/hints/HintService.h"

namespace game {

// The live hint asks the install of its own thread (each side-by-side replay has its own). Every search
// and every preparation asked through an install runs on a worker thread that the install owns: when the
// scope ends, whatever still runs is cancelled and joined before the service can go, and the install
// before comes back.
class HintInstall {
 public:
  // One search: its question, its answer once done, and its thread (none when the service took it).
  struct Search : HintService::Job {
    std::thread thread;
  };

  // With `prepareWhenAsked` (headless tools) a level is prepared only once a question is asked on it, and
  // the question waits for it: a run answers the same way however fast the threads are, and a run that
  // asks nothing prepares nothing.
  explicit HintInstall(HintService* service, bool prepareWhenAsked = false);
  HintInstall(const HintInstall&) = delete;
  HintInstall& operator=(const HintInstall&) = delete;
  ~HintInstall();

  // The install in force on this thread, or none: without one the hint says it cannot help.
  static HintInstall* Current() { return current; }
  HintService* service() const { return service_; }

  // Answers `question` at once when the service's look-up holds the answer; otherwise hands it to the
  // service when it answers away from the game's threads, or starts its search on a worker thread of its own. When no thread can be had, the search is done at once with the answer Failed.
  std::shared_ptr<Search> Ask(HintService::Question question);
  // Has the service prepare the level `scene` on a worker thread of its own (the hint's thread), unless that
  // level is prepared or being prepared already; a preparation for another level is cancelled. Without a
  // thread nothing is prepared and every question goes to the search.
  void Prepare(int scene);
  // The level file behind a scene past the campaign's list, for the service; a preparation of that scene
  // under way is of no use now and is cancelled.
  void SetSceneFile(int scene, const std::filesystem::path& file);

 private:
  void StartPreparing(int scene);
  void JoinFinished();
  std::shared_ptr<Search> Start(std::shared_ptr<Search> search, bool prepare);

  static inline thread_local HintInstall* current = nullptr;

  HintService* service_;
  HintInstall* previous_;
  bool prepareWhenAsked_;
  std::vector<std::shared_ptr<Search>> searches_;  // the searches and preparations still to be joined
  std::shared_ptr<Search> preparing_;              // the last preparation asked for (its question names the level)
};

}  // namespace game
