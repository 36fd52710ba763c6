// The hint install and the worker threads of its searches and preparations.
#include "game/hints/HintInstall.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace game {

// Runs hint searches and level preparations for the thread it is installed on, each as a shared
// Search that the caller polls through its done flag. Ask tries the service's look-up first and
// falls back to Start; Prepare reaches Start through StartPreparing. Start offers the job to
// Dispatch, and only a refused job gets a thread and a place in searches_. Installs nest through
// previous_, so they must be destroyed in reverse order, on the thread that made them.
HintInstall::HintInstall(HintService* service, bool prepareWhenAsked)
    : service_(service), previous_(current), prepareWhenAsked_(prepareWhenAsked) {
  current = this;
}

HintInstall::~HintInstall() {
  // Every flag is set before the first join, so the workers wind down together instead of one
  // after another.
  for (const auto& search : searches_) {
    search->cancel = true;
  }
  for (const auto& search : searches_) {
    search->thread.join();
  }
  current = previous_;
}

std::shared_ptr<HintInstall::Search> HintInstall::Ask(HintService::Question question) {
  JoinFinished();
  auto search = std::make_shared<Search>();
  search->question = std::move(question);
  if (prepareWhenAsked_) {
    StartPreparing(search->question.scene);
    while (!preparing_->done) {
      std::this_thread::yield();
    }
  }
  if (service_->Lookup(search->question, search->answer)) {
    search->lookedUp = true;
    search->done = true;
    return search;
  }
  return Start(std::move(search), false);
}

void HintInstall::Prepare(int scene) {
  if (!prepareWhenAsked_) {
    JoinFinished();
    StartPreparing(scene);
  }
}

void HintInstall::SetSceneFile(int scene, const std::filesystem::path& file) {
  // Resetting preparing_ lets a later request for this scene start afresh, since StartPreparing
  // returns early while the scene still matches. The cancelled job stays in searches_ until it is
  // joined.
  if (preparing_ && preparing_->question.scene == scene) {
    preparing_->cancel = true;
    preparing_.reset();
  }
  service_->SetSceneFile(scene, file);
}

void HintInstall::StartPreparing(int scene) {
  if (preparing_ && preparing_->question.scene == scene) {
    return;  // under way, or done
  }
  if (preparing_) {
    preparing_->cancel = true;  // another level: its work is of no use now
  }
  auto job = std::make_shared<Search>();
  job->question.scene = scene;
  preparing_ = Start(std::move(job), true);
}

std::shared_ptr<HintInstall::Search> HintInstall::Start(std::shared_ptr<Search> search, bool prepare) {
  if (service_->Dispatch(search, prepare)) {
    return search;  // the service answers it, and no thread of this install's waits for it
  }
  // The worker holds a plain pointer; the entry in searches_ keeps the job alive until its thread
  // is joined.
  Search* raw = search.get();
  HintService* service = service_;
  try {
    search->thread = std::thread([raw, service, prepare] {
      if (prepare) {
        service->Prepare(raw->question.scene, raw->cancel);
      } else {
        raw->answer = service->Solve(raw->question, raw->cancel);
      }
      // Set last: whoever sees done may read the answer without a lock.
      raw->done = true;
    });
  } catch (const std::system_error& e) {
    engine::Log::Warning(std::string(prepare ? "The hint's preparation" : "The hint's search") +
                         " could not start a thread: " + e.what());
    search->done = true;  // the answer stays Failed; nothing is prepared
    return search;
  }
  searches_.push_back(search);
  return search;
}

void HintInstall::JoinFinished() {
  searches_.erase(std::remove_if(searches_.begin(), searches_.end(),
                                 [](const std::shared_ptr<Search>& search) {
                                   if (!search->done) {
                                     return false;
                                   }
                                   // Destroying a thread that is still joinable ends the program,
                                   // so the join comes before the erase.
                                   search->thread.join();
                                   return true;
                                 }),
                  searches_.end());
}

}  // namespace game
