// Solution mode: the next-step marker, its half-second step, the tutorial panel and solution recording.
#include "game/hints/LevelSolutionManager.h"

#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Animator.h"
#include "engine/ui/Text.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/turns/GameManager.h"

namespace game {

namespace {

// Leads the player through a recorded solution step by step, and lends the same marker and panel
// to live hints while solution mode is off. Start settles the mode for this load, prepares the
// texts and shows step 0. After that CheckIfStepFinished moves currentStep_ forward, and ShowStep
// starts the coroutine that places the marker and the text after a delay. ShowHint and
// ShowHintText act at once without the coroutine, and HideHint changes nothing in solution mode.
constexpr float kMarkerLift = 0.04f;
// In seconds at game speed 1. The coroutine divides it by the speed multiplier, so at speed 2 the
// next step shows after 0.25 s.
constexpr float kDelayBetweenSteps = 0.5f;

// Copies the stretches between breaks: for "a<br>b" the break is found at 1, "a" and a newline go
// out, and the search resumes at 1 + 4 = 5, leaving "b" for the final append. A text that ends in
// a break leaves nothing to append. The result is never longer than the input, so one reservation
// is enough.
std::string WithLineBreaks(const std::string& text) {
  static constexpr std::string_view kBreak = "<br>";
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(kBreak); at != std::string::npos; at = text.find(kBreak, from)) {
    out.append(text, from, at - from);
    out.push_back('\n');
    from = at + kBreak.size();
  }
  out.append(text, from);
  return out;
}

}  // namespace

void LevelSolutionManager::Start() {
  Instance = this;
  const bool tutorial = ShowSolutionAsTutorial();
  showSolution = PlayerPreferences::IsShowSolution() || tutorial;
  if (tutorialIndicatorText != nullptr) {
    tutorialIndicatorText->gameObject().SetActive(tutorial);
  }
  if (solutionNextStepIndicator != nullptr) {
    solutionNextStepIndicator->SetActive(showSolution);
  }
  if (!showSolution) {
    return;
  }
  if (solutionNextStepIndicator != nullptr) {
    solutionNextStepIndicatorAnimator_ = solutionNextStepIndicator->GetComponent<engine::Animator>();
  }
  // Measured after the conversion, so each "<br>" counts as a single character.
  std::size_t longest = 0;
  tutorialLines_.clear();
  for (const std::string& text : tutorialTextList) {
    tutorialLines_.push_back(WithLineBreaks(text));
    longest = std::max(longest, tutorialLines_.back().size());
  }
  if (tutorialText != nullptr) {
    tutorialText->ReserveText(longest);
  }
  if (levelSolution.empty()) {
    // Nothing to point at: the marker stays hidden rather than standing on a step that does not exist.
    engine::Log::Warning("The level has no recorded solution to show");
    if (solutionNextStepIndicator != nullptr) {
      solutionNextStepIndicator->SetActive(false);
    }
  } else {
    ShowStep(0.0f);
  }
  // This load of the level has used the unlock.
  PlayerPreferences::SetShowSolution(false);
}

void LevelSolutionManager::OnDestroy() {
  if (Instance == this) {
    Instance = nullptr;
  }
}

void LevelSolutionManager::AddStepToSolution(const engine::Vector3& newStep) {
  levelSolution.push_back(newStep);
}

void LevelSolutionManager::CheckIfStepFinished(const engine::Vector3& stepDone) {
  // Covers an empty solution too, where step 0 does not exist.
  if (currentStep_ < 0 || static_cast<std::size_t>(currentStep_) >= levelSolution.size()) {
    return;
  }
  currentStepPosition_ = levelSolution[static_cast<std::size_t>(currentStep_)];
  // Only x and z identify a step; the height of what the player acted on does not matter.
  if (stepDone.x != currentStepPosition_.x || stepDone.z != currentStepPosition_.z) {
    return;
  }
  if (solutionNextStepIndicatorAnimator_ != nullptr) {
    solutionNextStepIndicatorAnimator_->SetBool("Active", false);
  }
  if (tutorialCanvas != nullptr) {
    tutorialCanvas->SetActive(false);
  }
  // With three steps, finishing step 2 gives 2 + 1 >= 3, and currentStep_ stays at 2, a valid
  // index.
  if (static_cast<std::size_t>(currentStep_) + 1 >= levelSolution.size()) {
    return;  // the solution is complete: the marker stays off
  }
  // Moves on before the delay has passed, so an action made during the wait is already compared
  // with the new step.
  ++currentStep_;
  ShowStep(kDelayBetweenSteps);
}

void LevelSolutionManager::ShowHint(const engine::Vector3& position) {
  if (solutionNextStepIndicator == nullptr) {
    return;
  }
  solutionNextStepIndicator->SetActive(true);
  solutionNextStepIndicator->transform().SetPosition(position + engine::Vector3(0.0f, kMarkerLift, 0.0f));
  // Looked up here because Start fills the stored animator only in solution mode, and hints are
  // asked for outside it.
  if (auto* animator = solutionNextStepIndicator->GetComponent<engine::Animator>()) {
    animator->SetBool("Active", true);
  }
}

void LevelSolutionManager::ShowHintText(const std::string& text) {
  if (tutorialCanvas == nullptr) {
    return;
  }
  tutorialCanvas->SetActive(true);
  if (tutorialText != nullptr) {
    tutorialText->SetText(text);
  }
}

void LevelSolutionManager::HideHint() {
  if (showSolution) {
    return;  // the marker and the panel belong to the solution
  }
  if (solutionNextStepIndicator != nullptr) {
    if (auto* animator = solutionNextStepIndicator->GetComponent<engine::Animator>()) {
      animator->SetBool("Active", false);
    }
  }
  if (tutorialCanvas != nullptr) {
    tutorialCanvas->SetActive(false);
  }
}

void LevelSolutionManager::ShowStep(float delay) {
  // Without this, two quick steps would leave two sequences waiting, and the older one would still
  // move the marker to its own step.
  if (pendingStep_ != 0) {
    StopCoroutine(pendingStep_);
  }
  // Even a zero delay waits for the next frame, so the id is stored here before the coroutine
  // resets it to 0.
  pendingStep_ =
      StartCoroutine(ActivateNextStepIndicatorAtPosition(levelSolution[static_cast<std::size_t>(currentStep_)], delay));
}

// The position is taken by value because it must outlive the wait; a reference into levelSolution
// could dangle once a recorded tap makes the vector grow.
engine::Coroutine LevelSolutionManager::ActivateNextStepIndicatorAtPosition(engine::Vector3 position, float delay) {
  // The quotient is taken now; a wait of 0 still lasts until the next frame.
  co_await engine::WaitForSeconds(delay / GameManager::GameSpeedMultiplier);
  pendingStep_ = 0;
  if (solutionNextStepIndicator != nullptr) {
    solutionNextStepIndicator->transform().SetPosition(position + engine::Vector3(0.0f, kMarkerLift, 0.0f));
  }
  if (solutionNextStepIndicatorAnimator_ != nullptr) {
    solutionNextStepIndicatorAnimator_->SetBool("Active", true);
  }
  if (tutorialCanvas != nullptr) {
    // There may be fewer texts than steps, or none after a rewarded unlock; a step without a text
    // hides the panel.
    const bool hasText = static_cast<std::size_t>(currentStep_) < tutorialLines_.size();
    tutorialCanvas->SetActive(hasText);
    if (hasText && tutorialText != nullptr) {
      tutorialText->SetText(tutorialLines_[static_cast<std::size_t>(currentStep_)]);
    }
  }
}

}  // namespace game
