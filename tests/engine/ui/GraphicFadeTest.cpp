// Timed opacity fades of images: linear progress, the exact target at the end, real or game time.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"

namespace {

using engine::Image;

class GraphicFadeTest : public ::testing::Test {
 protected:
  Image& MakeImage() { return runtime.scenes().activeScene().CreateGameObject("Fader").AddComponent<Image>(); }
  engine::Runtime runtime;
};

TEST_F(GraphicFadeTest, FadeMovesLinearlyAndEndsExactlyOnTheTarget) {
  Image& image = MakeImage();
  image.color = engine::Color{0.1f, 0.2f, 0.3f, 0.5f};
  image.CrossFadeAlpha(0.0f, 1.0f, true);
  EXPECT_FLOAT_EQ(image.GetAlpha(), 1.0f);
  runtime.RunFrames(15);  // a quarter second
  EXPECT_NEAR(image.GetAlpha(), 0.75f, 1e-4f);
  EXPECT_NEAR(image.DrawColor().a, 0.5f * 0.75f, 1e-4f);  // the colour's own alpha times the fade factor
  EXPECT_TRUE(image.IsFading());
  runtime.RunFrames(45);
  EXPECT_EQ(image.GetAlpha(), 0.0f);
  EXPECT_FALSE(image.IsFading());
  runtime.RunFrames(10);
  EXPECT_EQ(image.GetAlpha(), 0.0f);

  // A new fade starts from wherever the factor is and replaces the running one.
  image.CrossFadeAlpha(1.0f, 0.5f, true);
  runtime.RunFrames(15);
  image.CrossFadeAlpha(0.2f, 0.25f, true);
  EXPECT_NEAR(image.GetAlpha(), 0.5f, 1e-4f);
  runtime.RunFrames(15);
  EXPECT_EQ(image.GetAlpha(), 0.2f);

  image.CrossFadeAlpha(0.7f, 0.0f, true);
  EXPECT_EQ(image.GetAlpha(), 0.7f);
}

// Long frames clamp game time to a third of a second but not real time: a real-time fade ignores the clamp.
TEST_F(GraphicFadeTest, RealTimeAndGameTimeFadesDifferOnLongFrames) {
  Image& realTime = MakeImage();
  Image& gameTime = MakeImage();
  realTime.CrossFadeAlpha(0.0f, 1.0f, true);
  gameTime.CrossFadeAlpha(0.0f, 1.0f, false);
  runtime.RunFrames(2, 0.5);
  EXPECT_EQ(realTime.GetAlpha(), 0.0f);
  EXPECT_NEAR(gameTime.GetAlpha(), 1.0f / 3.0f, 1e-4f);
  runtime.Frame(0.5);
  EXPECT_EQ(gameTime.GetAlpha(), 0.0f);
}

}  // namespace
