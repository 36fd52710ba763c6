// Changing scene: which scene an index loads, what it counts, and how the fade and the wait scale with the
// game speed.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/ScreenFader.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using game::GameManager;
using game::ScreenFader;

constexpr int kSceneCount = 4;  // the menu and three levels
constexpr double kStep = 1.0 / 60.0;

class LoadLevelTest : public boardtest::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    engine::PlayerPrefs::Close();
  }
  void TearDown() override {
    BoardTest::TearDown();
    engine::PlayerPrefs::Close();
    GameManager::GameSpeedMultiplier = 1.0f;
  }

  // Every scene holds a controller and a fader whose own start fade clears the screen at once.
  void LoadScene(int index) {
    runtime->scenes().Configure(kSceneCount, [this](int, engine::Scene& s) {
      GameManager& controller = boardtest::MakeTurnController(s);
      fader = &s.CreateGameObject("ScreenFader").AddComponent<ScreenFader>();
      fader->timeToFade = 0.0f;
      controller.SetScreenFader(fader);
      return true;
    });
    runtime->scenes().LoadScene(index);
    runtime->Frame(kStep);
    runtime->Frame(kStep);
    ASSERT_FLOAT_EQ(fader->fadeFactor(), 0.0f);
  }

  static int LevelLoads() { return engine::PlayerPrefs::GetInt(game::PlayerPreferences::LEVEL_LOAD_COUNT); }

  // Runs frames until the scene changes (at most `seconds`); returns the seconds that passed.
  double RunUntilSceneChange(double seconds) {
    const std::uint64_t loads = runtime->scenes().loadsCompleted();
    const double start = engine::Time::timeAsDouble();
    while (runtime->scenes().loadsCompleted() == loads && engine::Time::timeAsDouble() - start < seconds) {
      runtime->Frame(kStep);
    }
    return engine::Time::timeAsDouble() - start;
  }

  ScreenFader* fader = nullptr;
};

TEST_F(LoadLevelTest, IndexesOutsideTheBuildListGoToTheMenuAndOnlyLevelsCount) {
  const struct {
    int index;
    bool introBefore;
    int loadedScene;
    bool introAfter;
    int counted;
  } cases[] = {
      {-1, true, 0, false, 0},           // before the first scene
      {kSceneCount, true, 0, false, 0},  // past the last level: back to the menu
      {0, true, 0, true, 0},             // the menu itself leaves the intro flag alone
      {0, false, 0, false, 0},
      {2, true, 2, true, 1},
      {kSceneCount - 1, false, kSceneCount - 1, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    LoadScene(1);
    GameManager::DoLevelIntro = c.introBefore;
    const int before = LevelLoads();
    GameManager::Instance->LoadLevel(c.index, 0.25f);
    EXPECT_EQ(GameManager::DoLevelIntro, c.introAfter);
    EXPECT_EQ(LevelLoads() - before, c.counted);
    EXPECT_EQ(runtime->scenes().GetActiveSceneIndex(), 1);  // not before the wait
    RunUntilSceneChange(1.0);
    EXPECT_EQ(runtime->scenes().GetActiveSceneIndex(), c.loadedScene);
  }
}

TEST_F(LoadLevelTest, TheWaitIsDividedByTheSpeedAndTheFadeByItsSquare) {
  const struct {
    float multiplier;
    double changeAfter;  // seconds of game time
    double fadeDone;     // seconds of real time after the fade starts
  } cases[] = {{0.5f, 2.0, 4.0}, {1.0f, 1.0, 1.0}, {2.0f, 0.5, 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiplier);
    LoadScene(1);
    GameManager::GameSpeedMultiplier = c.multiplier;
    GameManager::Instance->LoadLevel(2, 1.0f);
    ScreenFader* oldFader = fader;
    // The fade's own zero delay still waits one frame before the fade starts.
    runtime->Frame(kStep);
    const double fadeStart = engine::Time::realtimeAsDouble();
    double fadeComplete = -1.0;
    const std::uint64_t loads = runtime->scenes().loadsCompleted();
    while (runtime->scenes().loadsCompleted() == loads) {
      if (fadeComplete < 0.0 && oldFader->fadeFactor() >= 1.0f) {
        fadeComplete = engine::Time::realtimeAsDouble() - fadeStart;
      }
      const double progress = (engine::Time::realtimeAsDouble() - fadeStart) / c.fadeDone;
      EXPECT_NEAR(oldFader->fadeFactor(), std::min(1.0, progress), 1e-4);
      runtime->Frame(kStep);
      ASSERT_LT(engine::Time::timeAsDouble(), 10.0 + c.changeAfter) << "the scene never changed";
    }
    // The load happens at the end of the first frame whose clock has reached the wait.
    const double changedAt = engine::Time::realtimeAsDouble() - fadeStart + kStep;
    EXPECT_NEAR(changedAt, c.changeAfter, kStep + 1e-6);
    EXPECT_EQ(runtime->scenes().GetActiveSceneIndex(), 2);
    if (c.multiplier > 1.0f) {
      EXPECT_NEAR(fadeComplete, c.fadeDone, kStep + 1e-6);  // opaque before the scene changed
    } else if (c.multiplier < 1.0f) {
      EXPECT_LT(fadeComplete, 0.0);  // the scene changed before the fade was done
    }
  }
}

}  // namespace
