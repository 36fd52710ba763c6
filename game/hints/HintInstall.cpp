// The hint install and the worker threads of its searches.
#include "game/hints/HintInstall.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace game {

HintInstall::HintInstall(HintService* service) : service_(service), previous_(current) {
  current = this;
}

HintInstall::~HintInstall() {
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
  Search* raw = search.get();
  HintService* service = service_;
  try {
    search->thread = std::thread([raw, service] {
      raw->answer = service->Solve(raw->question, raw->cancel);
      raw->done = true;
    });
  } catch (const std::system_error& e) {
    engine::Log::Warning(std::string("The hint's search could not start a thread: ") + e.what());
    search->done = true;  // the answer stays Failed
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
                                   search->thread.join();
                                   return true;
                                 }),
                  searches_.end());
}

}  // namespace game
