// A level's recorded solution and tutorial texts: the marker on the next step, the tutorial panel, and the
// recording of taps while a solution is authored.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Types.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// One per level scene. Solution mode is decided once per load, on start: on when the rewarded unlock set
// the preference (which is then cleared, so a reload runs without it) or when the level has tutorial texts.
// The marker stands on the step to perform; performing exactly that step (same x and z) switches it off
// and, half a second later at normal game speed, shows it on the next step. Other actions change nothing.
class LevelSolutionManager : public engine::Component {
 public:
  static inline thread_local LevelSolutionManager* Instance = nullptr;

  bool isRecording = false;   // tapped board positions are appended to levelSolution
  bool showSolution = false;  // solution mode for this load; read before reporting an action
  std::vector<engine::Vector3> levelSolution;
  std::vector<std::string> tutorialTextList;                // entry i belongs to step i; "<br>" breaks the line
  engine::GameObject* solutionNextStepIndicator = nullptr;  // the marker, with the animation flag "Active"
  engine::GameObject* tutorialCanvas = nullptr;             // may be absent
  engine::Text* tutorialText = nullptr;
  engine::Text* tutorialIndicatorText = nullptr;  // may be absent; shown only on tutorial levels

  void Start() override;
  void OnDestroy() override;

  // Appends a tapped board position while recording, whether or not the move succeeded.
  void AddStepToSolution(const engine::Vector3& newStep);
  // Reports an action at a board position; callers call it only while showSolution is true.
  void CheckIfStepFinished(const engine::Vector3& stepDone);

  // The live hint, asked for outside solution mode: the marker on the board point `position` (the step to
  // take now), or the tutorial panel saying `text`; HideHint takes either away.
  void ShowHint(const engine::Vector3& position);
  void ShowHintText(const std::string& text);
  void HideHint();

  int currentStep() const { return currentStep_; }
  const engine::Vector3& currentStepPosition() const { return currentStepPosition_; }

 private:
  bool ShowSolutionAsTutorial() const { return !tutorialTextList.empty(); }
  void ShowStep(float delay);
  engine::Coroutine ActivateNextStepIndicatorAtPosition(engine::Vector3 position, float delay);

  // The tutorial texts with their line breaks, made once on start for the steps to show.
  std::vector<std::string> tutorialLines_;
  int currentStep_ = 0;
  engine::Vector3 currentStepPosition_{0.0f};
  engine::Animator* solutionNextStepIndicatorAnimator_ = nullptr;
  // The sequence that will show the marker on the next step; a newer step replaces it.
  engine::CoroutineId pendingStep_ = 0;
};

}  // namespace game
