// The window after an undo: the board drawn once the position before the tap is put back in place is the
// board drawn there before the tap (the pieces where they stood, the view unmoved), and the undo to the
// level's start, taken while its opening fade ran, shows the board with no fade.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "game/camera/InputManager.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/UndoManager.h"
#include "game/turns/GameManager.h"
#include "game/ui/ScreenFader.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

// Pixels that differ by more than a shade in some channel.
int DifferentPixels(const engine::Bitmap& a, const engine::Bitmap& b) {
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const std::uint8_t* p = a.pixel(x, y);
      const std::uint8_t* q = b.pixel(x, y);
      if (std::abs(p[0] - q[0]) > 8 || std::abs(p[1] - q[1]) > 8 || std::abs(p[2] - q[2]) > 8) {
        ++count;
      }
    }
  }
  return count;
}

TEST(UndoDrawTest, TheBoardAfterAnUndoIsDrawnAsItStoodBeforeTheTap) {
  engine::Log::SetStderrEnabled(false);
  desktoptest::TestWindow();
  game::GameModels::RegisterAll();
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value());
  game::SceneBuilder builder = game::SceneBuilder::FromCampaign(*campaign);
  game::GameManager::DoLevelIntro = false;
  game::UndoManager::Forget();
  engine::Runtime runtime;
  desktoptest::TestWindow();
  engine::NullRenderer idle;
  engine::GlesRenderer renderer;
  builder.Install(runtime.scenes());
  ASSERT_TRUE(runtime.scenes().LoadScene(20));
  // As the game's loop runs frames: the positions are held between them.
  const auto frames = [&runtime](int count) {
    for (int i = 0; i < count; ++i) {
      runtime.Frame();
      game::UndoManager::BetweenFrames();
    }
  };
  const auto drawn = [&] {
    runtime.SetRenderer(&renderer);
    frames(1);
    runtime.SetRenderer(&idle);
    return renderer.CaptureFrame();
  };
  runtime.SetRenderer(&idle);
  const auto ready = [] { return game::GameManager::Instance != nullptr && game::GameManager::Instance->IsReadyForInput(); };
  const auto untilReady = [&] {
    for (int i = 0; i < 600 && !ready(); ++i) {
      frames(1);
    }
  };
  frames(240);
  // The wizard's step, drawn in the frame after the board came to rest (when its position is taken).
  game::InputManager::SendTap(engine::Vector3(3.0f, 0.0f, 0.0f));
  frames(1);
  untilReady();
  const engine::Bitmap before = drawn();
  // The kill from two tiles away.
  game::InputManager::SendTap(engine::Vector3(3.0f, 0.0f, 2.0f));
  frames(240);
  ASSERT_TRUE(ready());
  const engine::Bitmap tapped = drawn();
  const std::uint64_t inPlace = game::UndoManager::InPlaceRestores();
  ASSERT_TRUE(game::UndoManager::Instance->Undo());
  ASSERT_EQ(game::UndoManager::InPlaceRestores(), inPlace + 1);
  const engine::Bitmap undone = drawn();
  runtime.SetRenderer(nullptr);
  const int area = before.width() * before.height();
  ASSERT_GT(DifferentPixels(before, tapped), area / 1000) << "the kill should show";
  EXPECT_LT(DifferentPixels(before, undone), area / 1000);
  // Back to the start: the board shows, not the opening fade again.
  ASSERT_TRUE(game::UndoManager::Instance->Undo());
  EXPECT_EQ(game::UndoManager::InPlaceRestores(), inPlace + 2);
  drawn();
  EXPECT_LT(engine::ScreenOverlay::color().a, 0.05f) << "the opening fade should not come back";
  game::UndoManager::Forget();
}

}  // namespace
