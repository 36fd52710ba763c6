// The keyboard's focus on the interface: which widgets it moves among, how arrows and Tab move it by screen
// position, what Return, Space, Left and Right do to the focused widget, and the pointer hiding it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::KeyboardNavigation;
using engine::KeyCode;
using engine::Rect;
using engine::Vector2;

TEST(KeyboardNavigationTest, ArrowsPickTheNearestRectangleThatWay) {
  // A 3 × 2 grid of 100 × 50 cells 20 apart, plus a wide button under the middle column.
  const std::vector<Rect> rects = {
      {0, 100, 100, 50},   {120, 100, 100, 50}, {240, 100, 100, 50},  // 0 1 2: top row
      {0, 30, 100, 50},    {120, 30, 100, 50},  {240, 30, 100, 50},   // 3 4 5
      {60, -60, 220, 50},                                             // 6: below, centred on 4
  };
  struct Case {
    int from;
    Vector2 direction;
    int expected;
  };
  const Case cases[] = {
      {0, {1, 0}, 1},  {1, {1, 0}, 2},   {2, {1, 0}, -1},  // the row's end stops, no wrap
      {2, {-1, 0}, 1}, {4, {0, 1}, 1},   {4, {0, -1}, 6},
      {3, {0, -1}, 6},  // nothing straight below: the wide button, though off to the side
      {6, {0, 1}, 4},   {5, {-1, 0}, 4}, {0, {0, 1}, -1}, {3, {0, 1}, 0},
      {1, {0, 0}, -1},  // no direction
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeyboardNavigation::PickInDirection(rects, c.from, c.direction), c.expected)
        << "from " << c.from << " toward " << c.direction.x << "," << c.direction.y;
  }
  EXPECT_EQ(KeyboardNavigation::PickInDirection(rects, 9, {1, 0}), -1);
}

TEST(KeyboardNavigationTest, ReadingOrderGoesByRowsFromTheTopThenLeftToRight) {
  // Slightly uneven rows still read as rows; the later rectangle in the list may come first.
  const std::vector<Rect> rects = {
      {300, 10, 100, 50}, {0, 200, 100, 50}, {150, 205, 100, 50}, {0, 12, 100, 50}, {150, 100, 100, 40},
  };
  std::vector<int> order;
  KeyboardNavigation::ReadingOrder(rects, order);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3, 0}));
}

class NavigationFixture : public ::testing::Test {
 protected:
  uitest::UiScene ui;

  void Press(KeyCode key, std::vector<KeyCode> held = {}) {
    ui.pointer.Key(key, std::move(held));
    ui.runtime.Frame();
    ui.runtime.Frame();
  }
  engine::Selectable* focused() { return ui.events.focusedWidget(); }
  std::string focusedName() {
    engine::Selectable* widget = focused();
    return widget != nullptr ? widget->gameObject().name() : "none";
  }
};

TEST_F(NavigationFixture, TheFirstKeyShowsTheFocusThenArrowsTabAndReturnWork) {
  engine::GameObject& canvas = ui.MakeCanvas("Canvas").gameObject();
  engine::GameObject& column = ui.MakeBox("Column", canvas, 0, 0, 1000, 800);
  int clicks = 0;
  ui.MakeWidget<engine::Button>("Play", column, 400, 600, 200, 80).onClick.AddListener([&clicks] { ++clicks; });
  ui.MakeWidget<engine::Button>("Options", column, 400, 450, 200, 80);
  ui.MakeWidget<engine::Button>("Quit", column, 400, 300, 200, 80);
  ui.runtime.Frame();
  EXPECT_EQ(focusedName(), "none");

  Press(KeyCode::Down);
  EXPECT_EQ(focusedName(), "Play");  // shown, not moved
  Press(KeyCode::Down);
  EXPECT_EQ(focusedName(), "Options");
  Press(KeyCode::Tab);
  EXPECT_EQ(focusedName(), "Quit");
  Press(KeyCode::Tab);
  EXPECT_EQ(focusedName(), "Play");  // Tab wraps
  Press(KeyCode::Tab, {KeyCode::Shift});
  EXPECT_EQ(focusedName(), "Quit");
  Press(KeyCode::Up);
  Press(KeyCode::Up);
  Press(KeyCode::Up);  // nothing above Play: stays
  EXPECT_EQ(focusedName(), "Play");
  EXPECT_EQ(clicks, 0);
  Press(KeyCode::Return);
  EXPECT_EQ(clicks, 1);
  Press(KeyCode::Space);
  EXPECT_EQ(clicks, 2);

  // Chords with Alt or Ctrl are the window's (Alt+Enter: the full screen): they neither press nor move.
  Press(KeyCode::Return, {KeyCode::Alt});
  Press(KeyCode::Down, {KeyCode::Ctrl});
  EXPECT_EQ(focusedName(), "Play");
  EXPECT_EQ(clicks, 2);

  // A press of the pointer hides the focus; the next key shows it where it was.
  ui.Tap(10, 10);
  EXPECT_EQ(focusedName(), "none");
  Press(KeyCode::Return);
  EXPECT_EQ(focusedName(), "Play");
  EXPECT_EQ(clicks, 2);
}

TEST_F(NavigationFixture, ToggleFlipsAndSliderStepsWhileUpAndDownLeaveIt) {
  engine::GameObject& canvas = ui.MakeCanvas("Canvas").gameObject();
  auto& toggle = ui.MakeWidget<engine::Toggle>("Toggle", canvas, 400, 600, 200, 80);
  auto& slider = ui.MakeWidget<engine::Slider>("Slider", canvas, 300, 450, 400, 40);
  slider.SetMinValue(0.5f);
  slider.SetMaxValue(2.5f);
  slider.SetValue(1.0f);
  ui.runtime.Frame();
  Press(KeyCode::Space);
  EXPECT_EQ(focusedName(), "Toggle");
  EXPECT_FALSE(toggle.isOn());  // the first key only shows the focus
  Press(KeyCode::Space);
  EXPECT_TRUE(toggle.isOn());
  Press(KeyCode::Right);  // a toggle does not use sideways keys, and nothing lies to its right
  EXPECT_EQ(focusedName(), "Toggle");
  Press(KeyCode::Down);
  EXPECT_EQ(focusedName(), "Slider");
  Press(KeyCode::Right);
  EXPECT_FLOAT_EQ(slider.value(), 1.2f);
  Press(KeyCode::Left);
  Press(KeyCode::Left);
  EXPECT_FLOAT_EQ(slider.value(), 0.8f);
  EXPECT_EQ(focusedName(), "Slider");
  slider.direction = engine::Slider::Direction::RightToLeft;
  Press(KeyCode::Right);
  EXPECT_FLOAT_EQ(slider.value(), 0.6f);  // toward the end lying to the right
  slider.SetWholeNumbers(true);
  slider.SetMaxValue(5.0f);
  slider.direction = engine::Slider::Direction::LeftToRight;
  Press(KeyCode::Right);
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);  // a whole step of at least one
  Press(KeyCode::Up);
  EXPECT_EQ(focusedName(), "Toggle");
}

TEST_F(NavigationFixture, TheFocusStaysInTheTopPanelAndFollowsItOpenAndShut) {
  engine::GameObject& canvas = ui.MakeCanvas("Canvas").gameObject();
  engine::GameObject& buttons = ui.MakeBox("Buttons", canvas, 0, 0, 1000, 800);
  auto& options = ui.MakeWidget<engine::Button>("Options", buttons, 400, 600, 200, 80);
  ui.MakeWidget<engine::Button>("Quit", buttons, 400, 300, 200, 80);
  // The board's own button takes no part.
  ui.MakeWidget<engine::Button>("BoardMenu", canvas, 900, 700, 80, 80).navigation =
      engine::Selectable::Navigation::None;
  // A panel after the buttons, shut (inactive) at first; one that has shrunk to nothing counts as shut too.
  engine::GameObject& panel = ui.MakeBox("Panel", canvas, 200, 100, 600, 600);
  engine::GameObject& close = ui.MakeWidget<engine::Button>("Close", panel, 200, 100, 200, 80).gameObject();
  engine::GameObject& shrunk = ui.MakeBox("Shrunk", canvas, 200, 100, 600, 600);
  ui.MakeWidget<engine::Button>("Hidden", shrunk, 10, 10, 100, 80);
  shrunk.transform().SetLocalScale(engine::Vector3(0.0f));
  panel.SetActive(false);
  options.onClick.AddListener([&panel] { panel.SetActive(true); });
  close.GetComponent<engine::Button>()->onClick.AddListener([&panel] { panel.SetActive(false); });
  ui.runtime.Frame();

  std::vector<engine::Selectable*> scope;
  KeyboardNavigation::CollectScope(scope);
  ASSERT_EQ(scope.size(), 2u);
  Press(KeyCode::Down);
  Press(KeyCode::Return);  // opens the panel: the focus follows into it
  EXPECT_EQ(focusedName(), "Close");
  KeyboardNavigation::CollectScope(scope);
  EXPECT_EQ(scope.size(), 1u);
  Press(KeyCode::Up);
  EXPECT_EQ(focusedName(), "Close");  // the buttons under the panel are out of reach
  Press(KeyCode::Return);
  EXPECT_EQ(focusedName(), "Options");  // back where it came from

  // A canvas drawn above takes the keys, whatever its branch.
  engine::GameObject& question = ui.MakeCanvas("Question", 5).gameObject();
  ui.MakeWidget<engine::Button>("Yes", question, 300, 300, 200, 80);
  ui.runtime.Frame();
  EXPECT_EQ(focusedName(), "Yes");
}

TEST_F(NavigationFixture, WithoutNavigableWidgetsTheKeysAreLeftToTheGame) {
  engine::GameObject& canvas = ui.MakeCanvas("Canvas").gameObject();
  int clicks = 0;
  auto& menu = ui.MakeWidget<engine::Button>("BoardMenu", canvas, 900, 700, 80, 80);
  menu.navigation = engine::Selectable::Navigation::None;
  menu.onClick.AddListener([&clicks] { ++clicks; });
  ui.runtime.Frame();
  ui.pointer.Key(KeyCode::Return);
  ui.runtime.Frame();
  EXPECT_FALSE(ui.events.keysConsumedThisFrame());
  ui.runtime.Frame();
  EXPECT_EQ(focusedName(), "none");
  EXPECT_EQ(clicks, 0);

  auto& other = ui.MakeWidget<engine::Button>("Other", canvas, 100, 100, 80, 80);
  ui.runtime.Frame();
  ui.pointer.Key(KeyCode::Left);
  ui.runtime.Frame();
  EXPECT_TRUE(ui.events.keysConsumedThisFrame());
  ui.runtime.Frame();
  EXPECT_FALSE(ui.events.keysConsumedThisFrame());  // only on the frame a key went down
  EXPECT_EQ(focused(), &other);
  other.SetInteractable(false);
  EXPECT_EQ(focused(), nullptr);
}

}  // namespace
