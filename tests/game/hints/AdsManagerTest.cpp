// The rewarded unlock of a level's solution: what a finished, skipped, failed or missing advertisement
// changes, the reload it asks for, its analytics event, and the one load that the unlock covers.
#include "game/hints/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "tests/game/hints/UnlockFixture.h"

namespace {

using engine::ShowResult;
using game::AdsManager;
using game::PlayerPreferences;

// Each test loads a level, asks for a rewarded advertisement and checks what its outcome left
// behind: the stored unlock, a reload of the scene and the analytics events. The fixture has
// installed scripted services before a test body runs, so a test may swap a service or hold back
// its outcome. Order matters: analytics has to be ready before the request where events are
// expected, and the count of finished loads is read before the request because the check for a
// reload compares against it.
class AdsManagerTest : public game::testing::UnlockTest {};

TEST_F(AdsManagerTest, OnlyAFinishedAdvertisementUnlocksAndReloads) {
  const struct {
    const char* name;
    bool ready;
    ShowResult outcome;
    bool unlocks;
  } cases[] = {
      {"no advertisement ready", false, ShowResult::Finished, false},
      {"skipped", true, ShowResult::Skipped, false},
      {"failed", true, ShowResult::Failed, false},
      {"finished", true, ShowResult::Finished, true},
  };
  Load(3);
  MakeAnalyticsReady();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScriptedAdvertisingService service;
    service.ready = c.ready;
    service.outcome = c.outcome;
    engine::AdvertisingService::Install(&service);
    // The cases share one runtime, so the preferences are closed and the level is loaded afresh
    // for each; the HasKey check below relies on starting without an unlock.
    engine::PlayerPrefs::Close();
    Load(3);
    // Both counts are taken after the load, so the differences below cover only what the
    // advertisement caused. The event list keeps growing over the cases.
    const std::size_t eventsBefore = analytics.events().size();
    const std::uint64_t loads = runtime->scenes().loadsCompleted();

    ASSERT_NE(AdsManager::Instance, nullptr);
    AdsManager::Instance->ShowRewardedAd();
    // 60 frames of 1/60 s make one second, well past the quarter-second reload delay, so an
    // unwanted reload would show up here too.
    Frames(60);

    ASSERT_EQ(service.readyQueries().size(), 1u);
    EXPECT_EQ(service.readyQueries()[0], "rewardedVideo");
    EXPECT_EQ(service.shown().size(), c.ready ? 1u : 0u);
    EXPECT_EQ(SceneChanged(loads), c.unlocks);
    // An unlock sends the reload's level start, then "level_solution".
    ASSERT_EQ(analytics.events().size() - eventsBefore, c.unlocks ? 2u : 0u);
    if (c.unlocks) {
      EXPECT_EQ(analytics.events().back().name, "level_solution");
      EXPECT_TRUE(SolutionShown());
    } else {
      EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerPreferences::SHOW_SOLUTION));
      EXPECT_FALSE(SolutionShown());
    }
  }
}

TEST_F(AdsManagerTest, FinishedOnSceneSevenReloadsItAfterAQuarterSecondWithTheEvent) {
  Load(7);
  MakeAnalyticsReady();
  ASSERT_FALSE(SolutionShown());
  const int loadCountBefore = engine::PlayerPrefs::GetInt(PlayerPreferences::LEVEL_LOAD_COUNT);

  AdsManager::Instance->ShowRewardedAd();
  // The outcome is delivered inside the call, so the unlock is stored and both events are sent
  // before a single frame has run. Only the reload waits.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPreferences::SHOW_SOLUTION), 1);
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0].name, engine::AnalyticsService::kEventLevelStart);
  EXPECT_EQ(analytics.events()[1].name, "level_solution");
  for (const auto& event : analytics.events()) {
    ASSERT_EQ(event.parameters.size(), 1u);
    EXPECT_EQ(event.parameters[0].name, engine::AnalyticsService::kParameterLevelName);
    EXPECT_EQ(event.parameters[0].value, 7);
  }

  const double waited = RunUntilSceneChange(2.0);
  // Time moves in whole frames, so 1.5 frames (0.025 s) of slack are allowed: a wait from 0.225 s
  // to 0.275 s passes.
  EXPECT_NEAR(waited, 0.25, 1.5 * kStep);
  EXPECT_EQ(runtime->scenes().GetActiveSceneIndex(), 7);
  // The reload goes through LoadLevel: it counts as a level load (and sends its level-start event).
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerPreferences::LEVEL_LOAD_COUNT), loadCountBefore + 1);
}

TEST_F(AdsManagerTest, TheUnlockShowsTheSolutionForExactlyOneLoad) {
  Load(2);
  AdsManager::Instance->ShowRewardedAd();
  RunUntilSceneChange(2.0);
  Frames(3);
  EXPECT_TRUE(SolutionShown());
  // The reload has already used up the stored unlock, although the solution it turned on is still
  // showing.
  EXPECT_FALSE(PlayerPreferences::IsShowSolution());

  // A retry (or a death) reloads the same level without the solution.
  game::GameManager::Instance->LoadLevel(2, 0.25f);
  RunUntilSceneChange(2.0);
  Frames(3);
  EXPECT_FALSE(SolutionShown());
}

TEST_F(AdsManagerTest, TheMainMenuDropsAPendingUnlock) {
  Load(4);
  // The outcome now waits for Deliver, which lets the test act between the request, the unlock and
  // the reload.
  ads.deliverAtOnce = false;
  AdsManager::Instance->ShowRewardedAd();
  ASSERT_TRUE(ads.Deliver());
  ASSERT_TRUE(PlayerPreferences::IsShowSolution());

  // The player leaves for the menu before the level has reloaded.
  runtime->scenes().LoadScene(0);
  Frames(2);
  EXPECT_FALSE(PlayerPreferences::IsShowSolution());
  Load(4);
  EXPECT_FALSE(SolutionShown());
}

TEST_F(AdsManagerTest, WithoutAnalyticsTheUnlockStillWorksAndSendsNothing) {
  Load(5);
  ASSERT_FALSE(game::AnalyticsInit::analyticsReady);
  AdsManager::Instance->ShowRewardedAd();
  RunUntilSceneChange(2.0);
  Frames(3);
  EXPECT_TRUE(SolutionShown());
  EXPECT_TRUE(analytics.events().empty());
}

TEST_F(AdsManagerTest, AnOutcomeArrivingAfterTheSceneHasGoneChangesNothing) {
  Load(6);
  ads.deliverAtOnce = false;
  AdsManager::Instance->ShowRewardedAd();
  // With no delay, this load replaces the scene that asked for the advertisement while its outcome
  // is still outstanding.
  game::GameManager::Instance->LoadLevel(1, 0.0f);
  RunUntilSceneChange(1.0);
  ASSERT_EQ(runtime->scenes().GetActiveSceneIndex(), 1);
  const std::uint64_t loads = runtime->scenes().loadsCompleted();

  ASSERT_TRUE(ads.Deliver());
  // One second is four times the reload delay, so a reload started by the late outcome would be
  // counted.
  Frames(60);
  EXPECT_FALSE(SceneChanged(loads));
  EXPECT_FALSE(PlayerPreferences::IsShowSolution());
}

}  // namespace
