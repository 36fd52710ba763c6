// The live hint's side in the game: the question it asks (the level and the taps so far), the marker on the
// answer, the message when no way is left, a frame that never waits, a second request or leaving the level
// cancelling the search, no search outliving the install that owns it, and no hint in a tutorial.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Text.h"
#include "game/camera/InputManager.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/HintInstall.h"
#include "game/hints/HintManager.h"
#include "game/hints/HintService.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/turns/GameManager.h"

namespace game {
namespace {

using engine::Vector3;

// Answers with a fixed outcome once released; remembers every question and cancel flag it was given.
class ScriptedHints final : public HintService {
 public:
  Answer Solve(const Question& question, const std::atomic<bool>& cancel) override {
    std::size_t index = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      index = questions_.size();
      questions_.push_back(question);
      endedByCancel_.push_back(-1);
    }
    while (!released_ && !cancel) {
      std::this_thread::yield();
    }
    const bool cancelled = cancel;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      endedByCancel_[index] = cancelled ? 1 : 0;
    }
    return cancelled ? Answer{Outcome::Cancelled, {}} : answer_;
  }
  // Preparing holds its thread until cancelled while `holdPreparing` is set.
  void Prepare(int scene, const std::atomic<bool>& cancel) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      prepared_.push_back(scene);
    }
    while (holdPreparing_ && !cancel) {
      std::this_thread::yield();
    }
    preparingCancelled_ = cancel.load();
    preparedDone_ = true;
  }
  // Answers at once with `lookupAnswer` once set, for a question that names its position.
  bool Lookup(const Question& question, Answer& answer) override {
    std::lock_guard<std::mutex> lock(mutex_);
    lookups_.push_back(question);
    if (!lookupAnswer_ || question.fingerprint.empty()) {
      return false;
    }
    answer = *lookupAnswer_;
    return true;
  }
  void Release() { released_ = true; }
  void SetAnswer(Answer answer) { answer_ = answer; }
  void SetLookupAnswer(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    lookupAnswer_ = answer;
  }
  void HoldPreparing() {
    holdPreparing_ = true;
    preparedDone_ = false;
    preparingCancelled_ = false;
  }
  std::vector<int> prepared() {
    std::lock_guard<std::mutex> lock(mutex_);
    return prepared_;
  }
  std::vector<Question> lookups() {
    std::lock_guard<std::mutex> lock(mutex_);
    return lookups_;
  }
  bool preparedDone() const { return preparedDone_; }
  bool preparingCancelled() const { return preparingCancelled_; }
  std::vector<Question> questions() {
    std::lock_guard<std::mutex> lock(mutex_);
    return questions_;
  }
  std::size_t asked() {
    std::lock_guard<std::mutex> lock(mutex_);
    return questions_.size();
  }
  // Whether search `i` is still running.
  bool Running(std::size_t i) {
    std::lock_guard<std::mutex> lock(mutex_);
    return i < endedByCancel_.size() && endedByCancel_[i] < 0;
  }
  // Waits for search `i` to end; true when it ended because it was cancelled.
  bool EndedByCancel(std::size_t i) {
    while (Running(i)) {
      std::this_thread::yield();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    return endedByCancel_[i] == 1;
  }

 private:
  std::mutex mutex_;
  std::vector<Question> questions_;
  std::vector<int> endedByCancel_;  // -1 while running
  std::atomic<bool> released_{false};
  std::vector<int> prepared_;
  std::vector<Question> lookups_;
  std::optional<Answer> lookupAnswer_;
  std::atomic<bool> holdPreparing_{false};
  std::atomic<bool> preparedDone_{false};
  std::atomic<bool> preparingCancelled_{false};
  Answer answer_{Outcome::Tap, Vector3(2, 0, 0)};
};

class HintManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::DoLevelIntro = false;
    engine::Screen::SetSize(1280, 720);
    install.emplace(&hints);
    builder.Install(runtime.scenes());
    runtime.scenes().LoadScene(1);
    runtime.RunFrames(30);
  }
  void TearDown() override {
    hints.Release();
    install.reset();
  }
  // Frames until the board is ready for the next tap.
  void Settle() {
    for (int i = 0; i < 600 && !GameManager::Instance->IsReadyForInput(); ++i) {
      runtime.Frame();
    }
  }
  // Waits until the search has been asked `n` questions.
  void UntilAsked(std::size_t n) {
    while (hints.asked() < n) {
      std::this_thread::yield();
    }
  }

  ScriptedHints hints;
  std::optional<HintInstall> install;
  SceneBuilder builder{{std::string(BM_FIXTURES_DIR) + "/levels/two-steps.json",
                        std::string(BM_FIXTURES_DIR) + "/levels/tutorial.json"}};
  engine::Runtime runtime;
};

TEST_F(HintManagerTest, TheAnswerIsMarkedOnTheBoardWithoutAFrameWaitingForIt) {
  InputManager::SendTap(Vector3(1, 0, 0));
  Settle();
  ASSERT_NE(HintManager::Instance, nullptr);
  ASSERT_TRUE(HintManager::Instance->IsOffered());
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  UntilAsked(1);
  runtime.RunFrames(5);  // the search has not answered: the game goes on
  EXPECT_TRUE(HintManager::Instance->IsWaiting());
  EXPECT_FALSE(HintManager::Instance->markedTap().has_value());
  const auto question = hints.questions().front();
  EXPECT_EQ(question.scene, 1);
  EXPECT_EQ(question.taps, std::vector<Vector3>{Vector3(1, 0, 0)});

  hints.Release();
  while (HintManager::Instance->IsWaiting()) {
    runtime.Frame();
  }
  ASSERT_TRUE(HintManager::Instance->markedTap().has_value());
  EXPECT_EQ(*HintManager::Instance->markedTap(), Vector3(2, 0, 0));
  const engine::GameObject* marker = LevelSolutionManager::Instance->solutionNextStepIndicator;
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_FLOAT_EQ(marker->transform().position().x, 2.0f);
  // The next move takes the hint away.
  InputManager::SendTap(Vector3(0, 0, 0));
  runtime.Frame();
  EXPECT_FALSE(HintManager::Instance->markedTap().has_value());
}

// The level is prepared once, when it starts, on the hint's own thread; a question its preparation answers
// is marked in the frame it is asked, with no search.
TEST_F(HintManagerTest, APreparedAnswerIsMarkedInTheFrameItIsAsked) {
  while (!hints.preparedDone()) {
    std::this_thread::yield();
  }
  EXPECT_EQ(hints.prepared(), std::vector<int>{1});
  hints.SetLookupAnswer({HintService::Outcome::Tap, Vector3(1, 0, 0)});
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  runtime.Frame();
  ASSERT_TRUE(HintManager::Instance->markedTap().has_value());
  EXPECT_EQ(*HintManager::Instance->markedTap(), Vector3(1, 0, 0));
  EXPECT_TRUE(HintManager::Instance->answeredByLookup());
  EXPECT_EQ(hints.asked(), 0u);
  ASSERT_EQ(hints.lookups().size(), 1u);
  EXPECT_FALSE(hints.lookups().front().fingerprint.empty());
  // The position's fingerprint changes with the board.
  InputManager::SendTap(Vector3(1, 0, 0));
  Settle();
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  ASSERT_EQ(hints.lookups().size(), 2u);
  EXPECT_NE(hints.lookups()[1].fingerprint, hints.lookups()[0].fingerprint);

  // The same level again (a retry) is not prepared again; a tutorial offers no hint and prepares nothing.
  runtime.scenes().LoadScene(1);
  runtime.RunFrames(30);
  runtime.scenes().LoadScene(2);
  runtime.RunFrames(30);
  EXPECT_EQ(hints.prepared(), std::vector<int>{1});
}

// A preparation still running when the install goes is cancelled and joined first.
TEST_F(HintManagerTest, NoPreparationOutlivesItsInstall) {
  while (!hints.preparedDone()) {
    std::this_thread::yield();
  }
  install.reset();
  hints.HoldPreparing();
  install.emplace(&hints);
  runtime.scenes().LoadScene(1);
  runtime.RunFrames(30);
  while (hints.prepared().size() < 2) {
    std::this_thread::yield();
  }
  EXPECT_FALSE(hints.preparedDone());
  install.reset();
  EXPECT_TRUE(hints.preparedDone());
  EXPECT_TRUE(hints.preparingCancelled());
}

TEST_F(HintManagerTest, NoWayLeftIsSaidInThePanel) {
  hints.SetAnswer({HintService::Outcome::NoWay, {}});
  hints.Release();
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  HintManager::Instance->WaitForAnswer();
  ASSERT_TRUE(HintManager::Instance->hintText().has_value());
  EXPECT_EQ(*HintManager::Instance->hintText(), HintManager::kNoWayText);
  EXPECT_TRUE(LevelSolutionManager::Instance->tutorialCanvas->activeSelf());
}

// An answer that takes a while (a large level's graph still being built in a browser's worker) is said to
// be on its way, so the tap is seen to be heard; the words go with the answer, or when the board moves on.
TEST_F(HintManagerTest, ASlowAnswerIsSaidToBeWorkedOutUntilItComes) {
  const engine::Text* words = LevelSolutionManager::Instance->tutorialText;
  const engine::GameObject* panel = LevelSolutionManager::Instance->tutorialCanvas;
  ASSERT_NE(words, nullptr);
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  UntilAsked(1);
  runtime.RunFrames(6);  // a tenth of a second: a quick answer flashes no words
  EXPECT_FALSE(panel->activeSelf());
  runtime.RunFrames(30);
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(words->text(), HintManager::kWorkingText);
  EXPECT_FALSE(HintManager::Instance->hintText().has_value()) << "the words are no answer";
  hints.Release();
  while (HintManager::Instance->IsWaiting()) {
    runtime.Frame();
  }
  EXPECT_TRUE(HintManager::Instance->markedTap().has_value());
  EXPECT_FALSE(panel->activeSelf());
}

// A move while the answer is worked out takes the words away at once; its answer is never shown.
TEST_F(HintManagerTest, AMoveWhileTheAnswerIsWorkedOutTakesTheWordsAway) {
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  UntilAsked(1);
  runtime.RunFrames(30);
  ASSERT_TRUE(LevelSolutionManager::Instance->tutorialCanvas->activeSelf());
  InputManager::SendTap(Vector3(1, 0, 0));
  runtime.Frame();
  EXPECT_FALSE(LevelSolutionManager::Instance->tutorialCanvas->activeSelf());
  hints.Release();
  while (HintManager::Instance->IsWaiting()) {
    runtime.Frame();
  }
  EXPECT_FALSE(HintManager::Instance->markedTap().has_value());
  EXPECT_FALSE(LevelSolutionManager::Instance->tutorialCanvas->activeSelf());
}

TEST_F(HintManagerTest, ASecondRequestOrLeavingTheLevelCancelsTheSearch) {
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  UntilAsked(1);
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  UntilAsked(2);
  EXPECT_TRUE(hints.EndedByCancel(0));
  EXPECT_TRUE(hints.Running(1));
  runtime.scenes().LoadScene(2);
  EXPECT_TRUE(hints.EndedByCancel(1));
}

// The service may go as soon as its install has: a search still running is cancelled and joined first,
// in a level that is still loaded (nothing else cancels it there) as in one that was left.
TEST_F(HintManagerTest, NoSearchOutlivesItsInstall) {
  for (const bool leaveFirst : {false, true}) {
    SCOPED_TRACE(leaveFirst ? "after leaving the level" : "in the level");
    if (!install) {
      install.emplace(&hints);
      runtime.scenes().LoadScene(1);
      runtime.RunFrames(30);
    }
    const std::size_t search = hints.asked();
    ASSERT_TRUE(HintManager::Instance->RequestHint());
    UntilAsked(search + 1);
    if (leaveFirst) {
      runtime.scenes().LoadScene(2);
    }
    install.reset();
    EXPECT_FALSE(hints.Running(search));
    EXPECT_TRUE(hints.EndedByCancel(search));
  }
}

TEST_F(HintManagerTest, AHintAskedWithoutAnInstallCannotBeWorkedOut) {
  install.reset();
  ASSERT_TRUE(HintManager::Instance->RequestHint());
  ASSERT_TRUE(HintManager::Instance->hintText().has_value());
  EXPECT_EQ(*HintManager::Instance->hintText(), HintManager::kUnavailableText);
  EXPECT_EQ(hints.asked(), 0u);
}

TEST_F(HintManagerTest, ATutorialOffersNoHint) {
  runtime.scenes().LoadScene(2);
  runtime.RunFrames(30);
  ASSERT_NE(HintManager::Instance, nullptr);
  EXPECT_FALSE(HintManager::Instance->IsOffered());
  EXPECT_FALSE(HintManager::Instance->RequestHint());
  EXPECT_FALSE(HintManager::Instance->hintButton->activeSelf());
  EXPECT_EQ(hints.asked(), 0u);
}

}  // namespace
}  // namespace game
