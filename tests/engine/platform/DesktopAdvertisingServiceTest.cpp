// The desktop's question in place of an advertisement: one answer per question, and no answer to a
// question whose scene has gone.
#include "engine/platform/DesktopAdvertisingService.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::DesktopAdvertisingService;
using engine::ShowResult;

// Drives the shared advertising service with a presenter that stores the reply function, so a test
// decides when, how often and with what result a question is answered. Show hands the placement to
// the presenter, the test calls answer, and the outcome arrives in results through the options'
// callback.
class DesktopAdvertisingServiceTest : public ::testing::Test {
 protected:
  // The presenter captures this fixture, so it has to be removed before the fixture is destroyed.
  // This also lets the next test begin without a presenter.
  void TearDown() override { service.SetQuestionPresenter(nullptr); }

  // A presenter that keeps the answer for the test to give.
  void Present() {
    service.SetQuestionPresenter([this](const std::string& placement, std::function<void(ShowResult)> reply) {
      placements.push_back(placement);
      answer = std::move(reply);
    });
  }
  engine::ShowOptions Recording() {
    engine::ShowOptions options;
    options.resultCallback = [this](ShowResult result) { results.push_back(result); };
    return options;
  }

  DesktopAdvertisingService& service = DesktopAdvertisingService::Get();
  std::vector<std::string> placements;
  std::function<void(ShowResult)> answer;
  std::vector<ShowResult> results;
};

TEST_F(DesktopAdvertisingServiceTest, TheAnswerIsTheOutcomeAndCountsOnce) {
  Present();
  EXPECT_TRUE(service.IsReady("rewardedVideo"));
  service.Show("rewardedVideo", Recording());
  ASSERT_EQ(placements, std::vector<std::string>{"rewardedVideo"});
  EXPECT_TRUE(service.IsQuestionOpen());
  EXPECT_TRUE(results.empty());

  answer(ShowResult::Finished);
  // The reply can still be called after it has been used, but the second call must not reach the
  // callback.
  answer(ShowResult::Skipped);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  EXPECT_FALSE(service.IsQuestionOpen());
}

TEST_F(DesktopAdvertisingServiceTest, WithoutAQuestionOrWhileOneIsOpenTheShowFails) {
  engine::LogCapture log;
  service.Show("rewardedVideo", Recording());
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});

  Present();
  service.Show("rewardedVideo", Recording());
  // The first question is still unanswered, so this call fails at once and the presenter isn't
  // asked again.
  service.Show("rewardedVideo", Recording());
  EXPECT_EQ(placements.size(), 1u);
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
  // One warning for the Show without a presenter and one for the Show during an open question; the
  // accepted Show adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);

  answer(ShowResult::Skipped);
  EXPECT_EQ(results.back(), ShowResult::Skipped);
}

TEST_F(DesktopAdvertisingServiceTest, AQuestionDroppedWithItsSceneIsNeverAnswered) {
  Present();
  service.Show("rewardedVideo", Recording());
  service.SetQuestionPresenter(nullptr);
  EXPECT_FALSE(service.IsQuestionOpen());
  // The test still holds the old reply after the presenter is gone; calling it must do nothing.
  answer(ShowResult::Finished);
  EXPECT_TRUE(results.empty());
}

}  // namespace
