// The OpenGL ES renderer on an offscreen window: a board under a camera shows its tiles, a figure casts its
// shadow on them, unknown meshes show the placeholder, the sky behind is a gradient when the camera asks for
// one, the interface is drawn on top and the screen overlay covers everything.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/PngWriter.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/models/ModelNames.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/engine/render/PngDecode.h"

namespace {

using desktoptest::CountPixels;

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window comes first because the renderer's OpenGL calls need a current context.
    window_ = &desktoptest::TestWindow();
    renderer_ = std::make_unique<engine::GlesRenderer>();
    ASSERT_TRUE(renderer_->valid());
    runtime_.SetRenderer(renderer_.get());
  }
  // renderer_ is destroyed before runtime_, so the runtime must let go of its raw pointer first.
  void TearDown() override { runtime_.SetRenderer(nullptr); }

  engine::Bitmap RenderOneFrame() {
    runtime_.Frame();
    return renderer_->CaptureFrame();
  }
  engine::Scene& scene() { return runtime_.scenes().activeScene(); }
  // A canvas at the screen's own pixel size.
  engine::GameObject& MakeCanvas() {
    engine::GameObject& canvasObject = scene().CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>().scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    canvasObject.AddComponent<engine::RectTransform>();
    return canvasObject;
  }
  // A plain rectangle of one colour, centred in its parent and moved by `offset`.
  engine::GameObject& MakeRectangle(engine::GameObject& parent, const char* name, const engine::Vector2& size,
                                    const engine::Color& color, const engine::Vector2& offset = engine::Vector2(0.0f)) {
    engine::GameObject& object = scene().CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.anchoredPosition = offset;
    object.AddComponent<engine::Image>("", color);
    return object;
  }

  engine::Runtime runtime_;
  engine::DesktopWindow* window_ = nullptr;
  std::unique_ptr<engine::GlesRenderer> renderer_;
};

TEST_F(RendererTest, TilesUnderTheCameraAreDrawnOverTheBackground) {
  desktoptest::BuildTileRow(scene());
  const engine::Bitmap frame = RenderOneFrame();
  ASSERT_EQ(frame.width(), desktoptest::kWidth);
  ASSERT_EQ(frame.height(), desktoptest::kHeight);

  // Through the PNG and back, as the screenshot option writes it.
  std::string why;
  const auto decoded = testpng::Decode(engine::PngWriter::Encode(frame), why);
  ASSERT_TRUE(decoded.has_value()) << why;
  const int total = desktoptest::kWidth * desktoptest::kHeight;
  const int tile = CountPixels(*decoded, desktoptest::IsLitTileColor);
  const int background = CountPixels(*decoded, desktoptest::IsBackground);
  // Both limits are lower bounds, 5% of the pixels for the tiles and 20% for the background, as
  // exact counts would hang on rasterisation.
  EXPECT_GT(tile, total / 20) << "the tiles' colour should cover a good part of the view";
  EXPECT_GT(background, total / 5) << "the camera's background should show around the tiles";
  // The tiles sit in the middle of the view: its centre is tile-coloured, its top row is sky.
  const std::uint8_t* centre = decoded->pixel(desktoptest::kWidth / 2, desktoptest::kHeight / 2);
  EXPECT_TRUE(desktoptest::IsLitTileColor(centre[0], centre[1], centre[2]))
      << int{centre[0]} << "," << int{centre[1]} << "," << int{centre[2]};
  // The rectangle is left, top, right, bottom, with -1 reaching to the far edge: this is the top
  // row alone, and all of it must be background.
  EXPECT_EQ(CountPixels(*decoded, desktoptest::IsBackground, 0, 0, -1, 1), desktoptest::kWidth);
}

TEST_F(RendererTest, WithoutACameraOnlyTheBackgroundIsDrawn) {
  desktoptest::BuildTileRow(scene());
  // The tiles stay in the scene, so their absence from the picture is due to the missing camera
  // alone.
  scene().Find("Main Camera")->SetActive(false);
  const engine::Bitmap frame = RenderOneFrame();
  EXPECT_EQ(CountPixels(frame, desktoptest::IsLitTileColor), 0);
}

TEST_F(RendererTest, AnUnknownMeshShowsTheMagentaPlaceholderWhateverItsTint) {
  // Grey tiles have equal channels and so fit neither the magenta nor the green rule below.
  desktoptest::BuildTileRow(scene(), engine::Color{0.2f, 0.2f, 0.2f, 1.0f});
  engine::GameObject& odd = scene().CreateGameObject("odd");
  odd.transform().SetPosition(engine::Vector3(0.0f, 0.3f, 0.0f));
  // The green tint would show up in the green count if the placeholder took it on.
  odd.AddComponent<engine::MeshRenderer>("no.such.model", engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
  engine::LogCapture log;
  const engine::Bitmap frame = RenderOneFrame();
  // The second frame meets the unknown mesh again, yet the log must still hold a single warning.
  RenderOneFrame();
  // Green is compared with red rather than with a fixed value, so the rule still holds where
  // lighting darkens the magenta.
  const int magenta = CountPixels(frame, [](int r, int g, int b) { return r > 80 && b > 80 && g < r / 4; });
  EXPECT_GT(magenta, 50);
  EXPECT_EQ(CountPixels(frame, [](int r, int g, int b) { return g > 100 && r < g / 2 && b < g / 2; }), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(RendererTest, TheInterfaceIsDrawnOverTheWorldAndTheOverlayOverEverything) {
  desktoptest::BuildTileRow(scene());
  engine::GameObject& canvasObject = MakeCanvas();
  // A red square in the middle, over the tiles.
  MakeRectangle(canvasObject, "square", engine::Vector2(60.0f, 40.0f), engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  // White text at the top-left corner, over the sky.
  engine::GameObject& label = scene().CreateGameObject("label", &canvasObject.transform());
  auto& labelRect = label.AddComponent<engine::RectTransform>();
  labelRect.SetAnchors(engine::Vector2(0.0f, 1.0f), engine::Vector2(0.0f, 1.0f));
  labelRect.pivot = engine::Vector2(0.0f, 1.0f);
  labelRect.sizeDelta = engine::Vector2(150.0f, 40.0f);
  auto& text = label.AddComponent<engine::Text>("Level <color=#00FF00>1</color>");
  text.fontSize = 24;
  text.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};

  const engine::Bitmap frame = RenderOneFrame();
  const int cx = desktoptest::kWidth / 2;
  const int cy = desktoptest::kHeight / 2;
  const auto red = [](int r, int g, int b) { return r > 240 && g < 10 && b < 10; };
  EXPECT_EQ(CountPixels(frame, red, cx - 28, cy - 18, cx + 28, cy + 18), 56 * 36);
  EXPECT_EQ(CountPixels(frame, red, 0, 0, cx - 32, -1), 0);
  const auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  const auto green = [](int r, int g, int b) { return g > 200 && r < 60 && b < 60; };
  EXPECT_GT(CountPixels(frame, white, 0, 0, 150, 40), 30) << "the word \"Level\"";
  EXPECT_GT(CountPixels(frame, green, 0, 0, 150, 40), 5) << "the green digit";
  EXPECT_EQ(CountPixels(frame, white, 0, 60, -1, -1), 0);

  engine::ScreenOverlay::Set(engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
  const engine::Bitmap covered = RenderOneFrame();
  engine::ScreenOverlay::Clear();
  EXPECT_EQ(CountPixels(covered, [](int r, int g, int b) { return r + g + b == 0; }),
            desktoptest::kWidth * desktoptest::kHeight);
}

TEST_F(RendererTest, APanelShutToNothingDrawsNoneOfItsTextsOrPictures) {
  engine::GameObject& canvasObject = scene().CreateGameObject("Canvas");
  canvasObject.AddComponent<engine::Canvas>().scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
  canvasObject.AddComponent<engine::RectTransform>();
  // A panel in the middle of the screen at scale 0, as a closed panel waits for its show.
  engine::GameObject& panel = scene().CreateGameObject("panel", &canvasObject.transform());
  panel.AddComponent<engine::RectTransform>().sizeDelta = engine::Vector2(200.0f, 120.0f);
  panel.AddComponent<engine::Image>("ui.panel", engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  panel.transform().SetLocalScale(engine::Vector3(0.0f));
  engine::GameObject& label = scene().CreateGameObject("label", &panel.transform());
  label.AddComponent<engine::RectTransform>().StretchToParent();
  auto& text = label.AddComponent<engine::Text>("Got it");
  text.fontSize = 40;
  text.color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};

  const engine::Bitmap frame = RenderOneFrame();
  const std::uint8_t* corner = frame.pixel(0, 0);
  const int same = CountPixels(frame, [&](int r, int g, int b) { return r == corner[0] && g == corner[1] && b == corner[2]; });
  EXPECT_EQ(same, desktoptest::kWidth * desktoptest::kHeight) << "stray pixels at the panel's centre";
}

TEST_F(RendererTest, AHalfFadedOverlayDarkensTheFrame) {
  desktoptest::BuildTileRow(scene());
  engine::ScreenOverlay::Set(engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
  const engine::Bitmap frame = RenderOneFrame();
  engine::ScreenOverlay::Clear();
  const std::uint8_t* corner = frame.pixel(0, 0);
  // The corner shows background, whose blue is 153 without the overlay. Half-opaque black leaves
  // about 76, and 3 either way allows for rounding.
  EXPECT_NEAR(corner[2], 153 / 2, 3);
}

// A knight on the middle tile, lit from the upper left: its shadow darkens the tile on its right (the frame's
// right half) and leaves the tile on its left as bright as without shadows.
TEST_F(RendererTest, AFigureCastsItsShadowAwayFromTheLight) {
  desktoptest::BuildTileRow(scene());
  engine::GameObject& knight = scene().CreateGameObject("knight");
  knight.AddComponent<engine::MeshRenderer>(game::ModelNames::kHeroKnight, engine::Color{0.2f, 0.2f, 0.9f, 1.0f});
  renderer_->lightDirection = engine::Vector3(-1.0f, 1.0f, 0.0f);
  renderer_->shadowStrength = 0.0f;
  const engine::Bitmap plain = RenderOneFrame();
  renderer_->shadowStrength = 1.0f;
  const engine::Bitmap shadowed = RenderOneFrame();
  // The tiles' top faces lie in the rows from 100 to 140 of the frame; the figure stands at its centre.
  const auto darker = [&](int x0, int x1) {
    int count = 0;
    for (int y = 100; y < 140; ++y) {
      for (int x = x0; x < x1; ++x) {
        const std::uint8_t* a = plain.pixel(x, y);
        const std::uint8_t* b = shadowed.pixel(x, y);
        count += desktoptest::IsLitTileColor(a[0], a[1], a[2]) && b[0] + 25 < a[0] ? 1 : 0;
      }
    }
    return count;
  };
  const int darkerLeft = darker(0, desktoptest::kWidth / 2 - 30);
  const int darkerRight = darker(desktoptest::kWidth / 2 + 10, desktoptest::kWidth);
  EXPECT_GT(darkerRight, 80) << "the shadow on the right-hand tiles";
  EXPECT_EQ(darkerLeft, 0) << "no shadow toward the light";
}

// With a horizon colour the background runs from the top colour down to the horizon's; without, it is flat.
TEST_F(RendererTest, ACameraWithAHorizonDrawsASkyGradient) {
  desktoptest::BuildTileRow(scene());
  engine::Camera::main()->horizonColor = engine::Color{0.9f, 0.6f, 0.3f, 1.0f};
  const engine::Bitmap frame = RenderOneFrame();
  const std::uint8_t* top = frame.pixel(desktoptest::kWidth / 2, 0);
  const std::uint8_t* bottom = frame.pixel(desktoptest::kWidth / 2 - 150, desktoptest::kHeight - 1);
  // The top keeps the background's blue (a little darker under the vignette), the bottom turns orange.
  EXPECT_GT(top[2], 100);
  EXPECT_GT(top[2], 2 * top[0]);
  EXPECT_GT(bottom[0], top[0] + 60) << "toward the horizon colour";
  EXPECT_LT(bottom[2], top[2]);
}

// A flat marker just behind a figure, as the camera sees it: hidden by the figure, unless it is drawn over
// the models.
TEST_F(RendererTest, AMarkerOverTheModelsShowsThroughTheFigureInFrontOfIt) {
  desktoptest::BuildTileRow(scene());
  scene().CreateGameObject("knight").AddComponent<engine::MeshRenderer>(game::ModelNames::kHeroKnight,
                                                                         engine::Color{0.2f, 0.2f, 0.9f, 1.0f});
  engine::GameObject& marker = scene().CreateGameObject("marker");
  marker.transform().SetPosition(engine::Vector3(0.0f, 0.3f, 0.3f));
  marker.transform().SetLocalScale(engine::Vector3(0.2f));
  auto& sprite = marker.AddComponent<engine::SpriteRenderer>(game::ModelNames::kUiCircle,
                                                             engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
  const auto green = [](int r, int g, int b) { return g > 150 && r < 80 && b < 80; };
  const int hidden = CountPixels(RenderOneFrame(), green);
  sprite.overModels = true;
  const int shown = CountPixels(RenderOneFrame(), green);
  EXPECT_GT(shown, 30);
  EXPECT_LT(hidden * 4, shown);
}

// A figure drawn in a side's colour keeps the parts that have their own colour: a box whose left half takes
// the tint and whose right half is its own white shows red on the left and stays white on the right.
TEST_F(RendererTest, PartsWithTheirOwnColourIgnoreTheTint) {
  desktoptest::BuildTileRow(scene(), engine::Color{0.2f, 0.2f, 0.2f, 1.0f});
  engine::MeshBuilder builder;
  builder.SetColor(engine::Vector3(1.0f)).Box(engine::Vector3(-0.3f, 0.3f, 0.0f), engine::Vector3(0.6f));
  builder.SetOwnColor(engine::Vector3(1.0f)).Box(engine::Vector3(0.3f, 0.3f, 0.0f), engine::Vector3(0.6f));
  engine::MeshLibrary::Get().Register("test.halfTinted", builder.Build());
  scene().CreateGameObject("box").AddComponent<engine::MeshRenderer>("test.halfTinted",
                                                                      engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  renderer_->lightColor = engine::Vector3(0.0f);
  renderer_->ambientColor = engine::Vector3(1.0f);
  const engine::Bitmap frame = RenderOneFrame();
  const auto red = [](int r, int g, int b) { return r > 200 && g < 40 && b < 40; };
  const auto white = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  const int middle = desktoptest::kWidth / 2;
  EXPECT_GT(CountPixels(frame, red, 0, 0, middle, -1), 200) << "the tinted half";
  EXPECT_EQ(CountPixels(frame, red, middle + 4, 0, -1, -1), 0) << "no tint on the own-coloured half";
  EXPECT_GT(CountPixels(frame, white, middle, 0, -1, -1), 200) << "the own-coloured half";
}

// A list's window masks what it holds: a red entry twice the window's height shows only inside the window,
// cut at its edge, and a sibling of the window drawn after it is not clipped.
TEST_F(RendererTest, AMaskClipsWhatItHoldsToItsRectangle) {
  desktoptest::BuildTileRow(scene());
  engine::GameObject& canvasObject = MakeCanvas();
  engine::GameObject& window = scene().CreateGameObject("window", &canvasObject.transform());
  window.AddComponent<engine::RectTransform>().sizeDelta = engine::Vector2(80.0f, 40.0f);
  window.AddComponent<engine::RectMask>();
  MakeRectangle(window, "entry", engine::Vector2(60.0f, 80.0f), engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  MakeRectangle(canvasObject, "after", engine::Vector2(20.0f), engine::Color{0.0f, 1.0f, 0.0f, 1.0f},
                engine::Vector2(0.0f, 50.0f));

  const engine::Bitmap frame = RenderOneFrame();
  const int cx = desktoptest::kWidth / 2;
  const int cy = desktoptest::kHeight / 2;
  const auto red = [](int r, int g, int b) { return r > 240 && g < 10 && b < 10; };
  const auto green = [](int r, int g, int b) { return g > 240 && r < 10 && b < 10; };
  EXPECT_EQ(CountPixels(frame, red, cx - 30, cy - 20, cx + 30, cy + 20), 60 * 40) << "the part inside";
  EXPECT_EQ(CountPixels(frame, red), 60 * 40) << "nothing outside the window";
  EXPECT_EQ(CountPixels(frame, green), 20 * 20) << "the window's sibling, whole";
}

}  // namespace
