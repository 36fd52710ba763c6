// The screen fader's start fade and its timing under the game speed, in real time.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenOverlay.h"
#include "game/turns/GameManager.h"
#include "game/ui/ScreenFader.h"

namespace {

using game::GameManager;
using game::ScreenFader;

// Runs a screen fader in fixed 10 ms frames and compares its fade factor with the real-time clock.
// The fixture builds the fader and steps the runtime; the tests note the clock at the frame where
// a delay or fade begins and measure from there. Start times must therefore be read right after
// the frame that begins the phase, or the expected halfway values shift.
constexpr double kStep = 1.0 / 100.0;

class ScreenFaderTest : public ::testing::Test {
 protected:
  // The speed multiplier is static and outlives a test, so it is reset on both sides to keep the
  // double speed from leaking into other tests.
  void SetUp() override { GameManager::GameSpeedMultiplier = 1.0f; }
  void TearDown() override { GameManager::GameSpeedMultiplier = 1.0f; }

  ScreenFader& MakeFader(float startAlpha, float targetAlpha, float delay, float timeToFade) {
    ScreenFader& fader = runtime.scenes().activeScene().CreateGameObject("fader").AddComponent<ScreenFader>();
    fader.color = engine::Color{0.2f, 0.3f, 0.4f, 0.5f};
    fader.startAlpha = startAlpha;
    fader.targetAlpha = targetAlpha;
    fader.delay = delay;
    fader.timeToFade = timeToFade;
    return fader;
  }

  // Runs frames until `seconds` of real time have passed since `from`.
  void RunUntil(double from, double seconds) {
    // The small slack absorbs rounding in the summed steps: fifty steps of 0.01 may add up to a
    // hair under 0.5, which would otherwise cost an extra frame.
    while (engine::Time::realtimeAsDouble() - from < seconds - 1e-9) {
      runtime.Frame(kStep);
    }
  }

  engine::Runtime runtime;
};

TEST_F(ScreenFaderTest, TheStartFadeTakesTheOverlayFromStartAlphaToTheTarget) {
  ScreenFader& fader = MakeFader(0.8f, 0.0f, 0.0f, 1.0f);
  runtime.Frame(kStep);  // start step: the colour takes startAlpha and the delay of 0 waits this frame
  EXPECT_FLOAT_EQ(fader.color.a, 0.8f);
  EXPECT_FLOAT_EQ(fader.CurrentColor().a, 0.8f);
  runtime.Frame(kStep);  // the fade starts
  const double start = engine::Time::realtimeAsDouble();
  RunUntil(start, 0.5);
  EXPECT_NEAR(fader.fadeFactor(), 0.5f, 1e-4f);
  // Alpha is the colour's 0.8 scaled by the factor 0.5, which gives 0.4, while red keeps its 0.2.
  EXPECT_NEAR(fader.CurrentColor().a, 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(fader.CurrentColor().r, 0.2f);
  EXPECT_TRUE(fader.IsFading());
  RunUntil(start, 1.0);
  EXPECT_FLOAT_EQ(fader.fadeFactor(), 0.0f);
  EXPECT_FALSE(fader.IsFading());
  // What the renderer draws after the frame.
  EXPECT_FLOAT_EQ(engine::ScreenOverlay::color().a, 0.0f);
}

TEST_F(ScreenFaderTest, AtDoubleSpeedTheDelayAndTheFadeAreHalved) {
  // A fade of zero length to 1 brings the fader to a steady full factor before the timed part.
  ScreenFader& fader = MakeFader(1.0f, 1.0f, 0.0f, 0.0f);
  runtime.Frame(kStep);
  runtime.Frame(kStep);
  ASSERT_FLOAT_EQ(fader.fadeFactor(), 1.0f);
  GameManager::GameSpeedMultiplier = 2.0f;
  const double asked = engine::Time::realtimeAsDouble();
  // The arguments are target, duration and delay. At speed 2 the 0.5 s delay becomes 0.25 s and
  // the 1 s fade becomes 0.5 s.
  fader.Fade(0.0f, 1.0f, 0.5f);
  RunUntil(asked, 0.25 - kStep);
  EXPECT_FLOAT_EQ(fader.fadeFactor(), 1.0f);  // still waiting
  RunUntil(asked, 0.25);
  const double start = engine::Time::realtimeAsDouble();
  EXPECT_FLOAT_EQ(fader.fadeFactor(), 1.0f);
  RunUntil(start, 0.25);
  EXPECT_NEAR(fader.fadeFactor(), 0.5f, 1e-4f);
  RunUntil(start, 0.5);
  EXPECT_FLOAT_EQ(fader.fadeFactor(), 0.0f);
}

TEST_F(ScreenFaderTest, ANewFadeStartsFromWhereTheRunningOneIs) {
  ScreenFader& fader = MakeFader(1.0f, 0.0f, 0.0f, 1.0f);
  runtime.Frame(kStep);
  runtime.Frame(kStep);
  const double start = engine::Time::realtimeAsDouble();
  RunUntil(start, 0.5);
  ASSERT_NEAR(fader.fadeFactor(), 0.5f, 1e-4f);
  fader.Fade(1.0f, 0.5f, 0.0f);
  runtime.Frame(kStep);  // the zero delay
  const double restart = engine::Time::realtimeAsDouble();
  const float from = fader.fadeFactor();
  // The old one-second fade may advance one more frame, which is 0.01, before the new one takes
  // over, hence the wider tolerance.
  EXPECT_NEAR(from, 0.5f, 0.02f);
  RunUntil(restart, 0.25);
  // Halfway through the 0.5 s fade, a start of about 0.5 has covered half the distance to 1, so
  // about 0.75.
  EXPECT_NEAR(fader.fadeFactor(), from + (1.0f - from) * 0.5f, 1e-4f);
}

}  // namespace
