// The desktop's advertising service. A desktop shows no advertisements: "showing" a placement asks the
// player an in-game question instead, and the answer is the outcome (yes: finished, no: skipped).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AdvertisingService.h"

namespace engine {

class DesktopAdvertisingService final : public AdvertisingService {
 public:
  // Opens the question for a placement; the game's panel calls `answer` once with the player's choice.
  using QuestionPresenter = std::function<void(const std::string& placementId, std::function<void(ShowResult)> answer)>;

  static DesktopAdvertisingService& Get();

  // Always ready: nothing needs loading.
  bool IsReady(const std::string& placementId) override;
  // Hands the question to the presenter. Without a presenter, or while an earlier question is still
  // open, the outcome is failed at once (logged). A second answer to one question is ignored.
  void Show(const std::string& placementId, ShowOptions options) override;

  // The scene's question panel registers itself; an empty presenter (the panel going with its scene)
  // also drops an open question without answering it, as its caller went with the same scene.
  void SetQuestionPresenter(QuestionPresenter presenter);
  bool HasQuestionPresenter() const { return static_cast<bool>(presenter_); }
  bool IsQuestionOpen() const;

 private:
  struct OpenQuestion {
    bool answered = false;
    std::function<void(ShowResult)> callback;
  };

  QuestionPresenter presenter_;
  std::shared_ptr<OpenQuestion> open_;
};

}  // namespace engine
