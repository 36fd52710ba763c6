// The desktop's advertising service: a question in place of a video.
#include "engine/platform/DesktopAdvertisingService.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

DesktopAdvertisingService& DesktopAdvertisingService::Get() {
  // One per thread, like the scenes that set its question presenter: a level played off the main thread
  // (the solver's) must not replace the game's question, nor leave it pointing at a scene that is gone.
  static thread_local DesktopAdvertisingService service;
  return service;
}

bool DesktopAdvertisingService::IsReady(const std::string& /*placementId*/) { return true; }

void DesktopAdvertisingService::Show(const std::string& placementId, ShowOptions options) {
  if (!presenter_ || IsQuestionOpen()) {
    Log::Warning(presenter_ ? "The question for \"" + placementId + "\" is already open"
                            : "Nothing can show \"" + placementId + "\" in this scene");
    if (options.resultCallback) {
      options.resultCallback(ShowResult::Failed);
    }
    return;
  }
  auto question = std::make_shared<OpenQuestion>();
  question->callback = std::move(options.resultCallback);
  open_ = question;
  // The answer holds only a weak link: a question dropped with its scene can no longer be answered.
  std::weak_ptr<OpenQuestion> weak = question;
  presenter_(placementId, [this, weak](ShowResult result) {
    const std::shared_ptr<OpenQuestion> asked = weak.lock();
    if (!asked || asked->answered) {
      return;
    }
    asked->answered = true;
    if (open_ == asked) {
      open_.reset();
    }
    if (asked->callback) {
      asked->callback(result);
    }
  });
}

void DesktopAdvertisingService::SetQuestionPresenter(QuestionPresenter presenter) {
  presenter_ = std::move(presenter);
  if (!presenter_) {
    open_.reset();
  }
}

bool DesktopAdvertisingService::IsQuestionOpen() const { return open_ != nullptr && !open_->answered; }

}  // namespace engine
