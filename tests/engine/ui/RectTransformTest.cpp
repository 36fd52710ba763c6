// Layout of user-interface rectangles on portrait and landscape screens, under scaling, and point tests.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::RectTransformUtility;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;

void ExpectRectNear(const Rect& actual, const Rect& expected) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

class RectTransformTest : public ::testing::Test {
 protected:
  // A canvas designed for a 1080 × 1920 portrait screen.
  Canvas& MakeCanvas(float match) {
    GameObject& object = runtime.scenes().activeScene().CreateGameObject("Canvas");
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = Vector2(1080.0f, 1920.0f);
    canvas.matchWidthOrHeight = match;
    return canvas;
  }

  RectTransform& MakeRect(GameObject& parent, const char* name) {
    GameObject& object = runtime.scenes().activeScene().CreateGameObject(name, &parent.transform());
    return object.AddComponent<RectTransform>();
  }

  engine::Runtime runtime;
};

struct ScreenCase {
  int width;
  int height;
  float match;
  float expectedScale;  // pixels per canvas unit
};

// A 200 × 100 badge pinned 20 units inside the top-right corner and a panel stretched over the canvas with
// 20-unit margins keep their places on every screen shape, in units scaled by the canvas.
TEST_F(RectTransformTest, AnchoredChildrenFollowPortraitAndLandscapeScreens) {
  const ScreenCase cases[] = {
      {1080, 1920, 0.0f, 1.0f},            // the reference screen
      {1920, 1080, 0.0f, 1920.0f / 1080},  // landscape, matching the width
      {1920, 1080, 1.0f, 1080.0f / 1920},  // landscape, matching the height
      {1920, 1080, 0.5f, 1.0f},            // the two ratios cancel out halfway in log space
      {540, 960, 0.5f, 0.5f},              // a smaller portrait screen
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::SetSizeFollowingShape(c.width, c.height);
    Canvas& canvas = MakeCanvas(c.match);
    EXPECT_NEAR(canvas.PixelScale(), c.expectedScale, 1e-4f);

    RectTransform& badge = MakeRect(canvas.gameObject(), "Badge");
    badge.SetAnchors(Vector2(1.0f), Vector2(1.0f));
    badge.pivot = Vector2(1.0f);
    badge.sizeDelta = Vector2(200.0f, 100.0f);
    badge.anchoredPosition = Vector2(-20.0f, -20.0f);

    RectTransform& panel = MakeRect(canvas.gameObject(), "Panel");
    panel.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    panel.sizeDelta = Vector2(-40.0f, -40.0f);

    const float s = c.expectedScale;
    const auto w = static_cast<float>(c.width);
    const auto h = static_cast<float>(c.height);
    ExpectRectNear(badge.GetScreenRect(), Rect{w - 220.0f * s, h - 120.0f * s, 200.0f * s, 100.0f * s});
    ExpectRectNear(panel.GetScreenRect(), Rect{20.0f * s, 20.0f * s, w - 40.0f * s, h - 40.0f * s});
  }
}

// Children lay out in their parent's rectangle; a Transform scale shrinks an object and its children about
// the object's pivot, as a panel's opening animation does.
TEST_F(RectTransformTest, NestedRectanglesAndScaleAboutThePivot) {
  Screen::SetSize(1000, 800);
  Canvas& canvas = MakeCanvas(0.0f);
  canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;

  RectTransform& panel = MakeRect(canvas.gameObject(), "Panel");  // centred, 400 × 300
  panel.sizeDelta = Vector2(400.0f, 300.0f);
  RectTransform& close = MakeRect(panel.gameObject(), "Close");  // 40 × 40 in the panel's top-right corner
  close.SetAnchors(Vector2(1.0f), Vector2(1.0f));
  close.pivot = Vector2(1.0f);
  close.sizeDelta = Vector2(40.0f, 40.0f);

  ExpectRectNear(panel.GetScreenRect(), Rect{300.0f, 250.0f, 400.0f, 300.0f});
  ExpectRectNear(close.GetScreenRect(), Rect{660.0f, 510.0f, 40.0f, 40.0f});

  panel.transform().SetLocalScale(Vector3(0.5f, 0.5f, 1.0f));
  ExpectRectNear(panel.GetScreenRect(), Rect{400.0f, 325.0f, 200.0f, 150.0f});
  ExpectRectNear(close.GetScreenRect(), Rect{580.0f, 455.0f, 20.0f, 20.0f});

  panel.transform().SetLocalScale(Vector3(0.0f, 1.0f, 1.0f));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(panel, Vector2(500.0f, 400.0f)));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(close, Vector2(500.0f, 530.0f)));
}

TEST_F(RectTransformTest, PointTestIncludesLeftAndBottomEdgesOnly) {
  Screen::SetSize(1000, 800);
  Canvas& canvas = MakeCanvas(0.0f);
  canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 2.0f;  // 100 × 50 units cover 200 × 100 pixels
  RectTransform& box = MakeRect(canvas.gameObject(), "Box");
  box.SetAnchors(Vector2(0.0f), Vector2(0.0f));
  box.pivot = Vector2(0.0f);
  box.anchoredPosition = Vector2(10.0f, 20.0f);
  box.sizeDelta = Vector2(100.0f, 50.0f);

  struct PointCase {
    Vector3 point;
    bool inside;
  };
  const PointCase cases[] = {
      {{20.0f, 40.0f, 0.0f}, true},     // bottom-left corner
      {{219.9f, 139.9f, 0.0f}, true},   // just inside the top-right corner
      {{220.0f, 100.0f, 0.0f}, false},  // right edge
      {{100.0f, 140.0f, 0.0f}, false},  // top edge
      {{19.9f, 100.0f, 0.0f}, false},  {{100.0f, 39.9f, 5.0f}, false},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(&box, c.point), c.inside);
  }
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector3(20.0f, 40.0f, 0.0f)));
}

// An indicator placed at a screen point lands there whatever the canvas scale and the parent's place.
TEST_F(RectTransformTest, SetScreenPositionPutsThePivotOnThePoint) {
  Screen::SetSizeFollowingShape(1920, 1080);
  Canvas& canvas = MakeCanvas(0.0f);
  RectTransform& holder = MakeRect(canvas.gameObject(), "Holder");
  holder.anchoredPosition = Vector2(33.0f, -12.0f);
  holder.transform().SetLocalScale(Vector3(1.5f, 1.5f, 1.0f));
  RectTransform& marker = MakeRect(holder.gameObject(), "Marker");
  marker.SetAnchors(Vector2(0.2f, 0.7f), Vector2(0.2f, 0.7f));

  marker.SetScreenPosition(Vector2(48.0f, 1031.4f));
  const Vector2 pivot = marker.GetScreenPivot();
  EXPECT_NEAR(pivot.x, 48.0f, 1e-3f);
  EXPECT_NEAR(pivot.y, 1031.4f, 1e-3f);
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(marker, Vector2(48.0f, 1031.4f), local));
  EXPECT_NEAR(local.x, 0.0f, 1e-3f);
  EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

}  // namespace
