// The level selection's pictures: each level's board drawn from its own camera into an offscreen picture,
// cut round the board in the entry's shape, and kept in the sprite library for the process.
#include <gtest/gtest.h>

#include <set>

#include "app/LevelPreviews.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "game/ui/LevelSelectionPanel.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using app::LevelPreviews;

TEST(LevelPreviewsTest, EveryLevelGetsAPictureOfItsBoardInTheEntrysShape) {
  desktoptest::TestWindow();
  game::GameModels::RegisterAll();
  engine::Log::SetStderrEnabled(false);
  const std::string fixtures = std::string(BM_FIXTURES_DIR) + "/levels/";
  engine::GlesRenderer renderer;
  ASSERT_TRUE(renderer.valid());
  LevelPreviews previews({fixtures + "fatal-step.json", fixtures + "two-steps.json"});
  EXPECT_FALSE(previews.done());
  previews.MakeAll(renderer);
  EXPECT_TRUE(previews.done());
  engine::Log::SetStderrEnabled(true);
  for (const int level : {1, 2}) {
    const engine::Sprite* sprite = engine::SpriteLibrary::Get().Find(game::LevelSelectionPanel::PictureSprite(level));
    ASSERT_NE(sprite, nullptr) << level;
    const engine::Bitmap& picture = sprite->image;
    EXPECT_NEAR(static_cast<float>(picture.width()) / static_cast<float>(picture.height()), LevelPreviews::kPictureAspect, 0.02f);
    // A board, not an empty sky: many colours, and light stone tiles among them.
    std::set<int> colours;
    int stone = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const std::uint8_t* p = picture.pixel(x, y);
        colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        stone += p[0] > 110 && p[1] > 100 && p[2] > 90 && std::abs(p[0] - p[2]) < 60 ? 1 : 0;
      }
    }
    EXPECT_GT(colours.size(), 40u) << level;
    EXPECT_GT(stone, picture.width() * picture.height() / 50) << level;
  }
}

TEST(LevelPreviewsTest, ThePictureIsCutRoundTheBoardInTheEntrysShapeAndStaysInside) {
  struct Case {
    engine::Vector2 low;
    engine::Vector2 high;
    engine::Vector4 box;  // x, y from the top, width, height
  };
  const float aspect = 1.5f;
  const Case cases[] = {
      // A small board in the middle: its box widened by the margin, then to the shape.
      {{600.0f, 320.0f}, {680.0f, 400.0f}, {542.0f, 295.0f, 195.0f, 130.0f}},
      // A tall board: the width grows to the shape.
      {{620.0f, 200.0f}, {660.0f, 500.0f}, {377.0f, 195.0f, 525.0f, 350.0f}},
      // A board at the picture's corner: the box slides back inside.
      {{0.0f, 0.0f}, {100.0f, 100.0f}, {0.0f, 570.0f, 225.0f, 150.0f}},
      // A board wider than the picture: as much as the picture holds, in the shape.
      {{-100.0f, 300.0f}, {1400.0f, 400.0f}, {110.0f, 0.0f, 1080.0f, 720.0f}},
  };
  for (const Case& c : cases) {
    const engine::Vector4 box = LevelPreviews::CropBox(c.low, c.high, 25.0f, aspect, 1280, 720);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(box[i], c.box[i], 1.0f) << c.low.x << "," << c.low.y << " [" << i << "]";
    }
    EXPECT_GE(box.x, 0.0f);
    EXPECT_GE(box.y, 0.0f);
    EXPECT_LE(box.x + box.z, 1280.0f);
    EXPECT_LE(box.y + box.w, 720.0f);
    EXPECT_NEAR(box.z / box.w, aspect, 0.02f);
  }
}

}  // namespace
