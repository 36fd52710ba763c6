// Every level of the campaign, built by the game's own scene builder and drawn by the desktop renderer after
// its opening fade: every model and sprite it names exists, and the board shows.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "game/turns/GameManager.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

TEST(CampaignRenderTest, EveryLevelDrawsWithKnownModelsOnly) {
  desktoptest::TestWindow();
  game::GameModels::RegisterAll();
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value());
  ASSERT_GT(campaign->levelCount(), 0);
  game::SceneBuilder builder = game::SceneBuilder::FromCampaign(*campaign);
  for (int level = 0; level <= campaign->levelCount(); ++level) {
    SCOPED_TRACE("scene " + std::to_string(level));
    game::GameManager::DoLevelIntro = false;
    engine::Runtime runtime;
    desktoptest::TestWindow();
    engine::NullRenderer idle;
    engine::GlesRenderer renderer;
    builder.Install(runtime.scenes());
    ASSERT_TRUE(runtime.scenes().LoadScene(level));
    // Past the opening fade, drawing nothing; then one real frame.
    runtime.SetRenderer(&idle);
    runtime.RunFrames(240);
    runtime.SetRenderer(&renderer);
    engine::LogCapture log;
    runtime.Frame();
    const engine::Bitmap frame = renderer.CaptureFrame();
    runtime.SetRenderer(nullptr);
    for (const engine::LogEntry& entry : log.entries()) {
      EXPECT_EQ(entry.text.find("Unknown "), std::string::npos) << entry.text;
    }
    EXPECT_LT(engine::ScreenOverlay::color().a, 0.05f) << "the fade should be over";
    const std::uint8_t* first = frame.pixel(0, 0);
    const int same = desktoptest::CountPixels(
        frame, [&](int r, int g, int b) { return r == first[0] && g == first[1] && b == first[2]; });
    if (level > 0) {
      // A small board framed clear of the banner and the corner controls covers less than a tenth of the
      // screen; an empty frame is all background.
      EXPECT_LT(same, frame.width() * frame.height() * 96 / 100) << "a level shows its board";
    }
  }
  game::GameManager::DoLevelIntro = false;
}

}  // namespace
