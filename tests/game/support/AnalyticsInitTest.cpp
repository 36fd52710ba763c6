// The analytics start-up: the flag set from the service's own thread, one error and no event ever when
// the dependencies are missing, and one start per run.
#include "game/support/AnalyticsInit.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/PlayerPreferences.h"
#include "tests/game/hints/UnlockFixture.h"

namespace {

using engine::DependencyStatus;
using game::AnalyticsInit;

class AnalyticsInitTest : public game::testing::UnlockTest {};

TEST_F(AnalyticsInitTest, AvailableDependenciesSetTheFlagFromTheServicesThread) {
  Load(1);
  ASSERT_EQ(analytics.checkRequests(), 1);
  EXPECT_FALSE(AnalyticsInit::analyticsReady);

  // The scripted service completes on a thread of its own, as the real one may.
  analytics.status = DependencyStatus::Available;
  ASSERT_TRUE(analytics.CompleteOnOtherThread());
  EXPECT_TRUE(AnalyticsInit::analyticsReady);
  EXPECT_EQ(analytics.defaultAppRequests(), 1);

  // From now on the level events go out: a level start through LoadLevel.
  game::GameManager::Instance->LoadLevel(2, 0.25f);
  ASSERT_EQ(analytics.events().size(), 1u);
  EXPECT_EQ(analytics.events()[0].name, engine::AnalyticsService::kEventLevelStart);
  EXPECT_EQ(analytics.events()[0].parameters[0].value, 2);
}

TEST_F(AnalyticsInitTest, UnavailableDependenciesLogOneErrorAndNoEventIsEverSent) {
  engine::LogCapture log;
  Load(3);
  analytics.status = DependencyStatus::UnavailableMissing;
  ASSERT_TRUE(analytics.CompleteOnOtherThread());
  EXPECT_FALSE(AnalyticsInit::analyticsReady);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Could not resolve all analytics dependencies: UnavailableMissing"));
  EXPECT_EQ(analytics.defaultAppRequests(), 0);

  // The game plays on: the level is cleared (level end) and the next one loads (level start), and a
  // later scene's start-up does not try again.
  ClearLevel();
  ASSERT_EQ(runtime->scenes().GetActiveSceneIndex(), 4);
  Frames(3);
  EXPECT_EQ(analytics.checkRequests(), 1);
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(AnalyticsInitTest, ALaterSceneDoesNothingOnceTheFlagIsSet) {
  Load(1);
  MakeAnalyticsReady();
  Load(2);
  Load(0);
  EXPECT_EQ(analytics.checkRequests(), 1);
  EXPECT_FALSE(analytics.CompleteHere());
  EXPECT_TRUE(AnalyticsInit::analyticsReady);
}

TEST_F(AnalyticsInitTest, ClearingALevelSendsTheLevelEndWithItsIndex) {
  Load(5);
  MakeAnalyticsReady();
  ClearLevel();
  ASSERT_EQ(runtime->scenes().GetActiveSceneIndex(), 6);
  ASSERT_EQ(analytics.events().size(), 2u);
  EXPECT_EQ(analytics.events()[0].name, engine::AnalyticsService::kEventLevelEnd);
  EXPECT_EQ(analytics.events()[0].parameters[0].value, 5);
  EXPECT_EQ(analytics.events()[1].name, engine::AnalyticsService::kEventLevelStart);
  EXPECT_EQ(analytics.events()[1].parameters[0].value, 6);
}

}  // namespace
