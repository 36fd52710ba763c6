// Which widget the pointer reaches and what it does there: clicks, toggles, slider drags, blocking, and
// the press being handled before the frame's per-frame steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Button;
using engine::GameObject;
using engine::Slider;
using engine::Toggle;

class EventSystemTest : public ::testing::Test {
 protected:
  EventSystemTest() : canvas(ui.MakeCanvas("Canvas").gameObject()) {}

  Button& MakeButton(const std::string& name, float x, float y, float width = 100.0f, float height = 50.0f) {
    Button& button = ui.MakeWidget<Button>(name, canvas, x, y, width, height);
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  uitest::UiScene ui;
  GameObject& canvas;
  std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameButtonIsOneClick) {
  Button& ok = MakeButton("ok", 100, 100);
  ui.pointer.Press(150, 120);
  ui.runtime.Frame();
  EXPECT_TRUE(ok.isPressed());
  EXPECT_TRUE(clicks.empty());  // nothing happens until the release

  ui.pointer.MoveTo(190, 140);  // wandering inside the button keeps the click
  ui.runtime.Frame();
  ui.pointer.Release(190, 140);
  ui.runtime.Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"ok"});
  EXPECT_FALSE(ok.isPressed());

  ui.runtime.RunFrames(3);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(EventSystemTest, ReleaseOverAnotherWidgetOrOutsideIsNoClick) {
  MakeButton("left", 100, 100);
  MakeButton("right", 300, 100);
  ui.pointer.Press(150, 120);
  ui.runtime.Frame();
  ui.pointer.Release(350, 120);
  ui.runtime.Frame();
  ui.pointer.Press(150, 120);
  ui.runtime.Frame();
  ui.pointer.Release(600, 600);
  ui.runtime.Frame();
  EXPECT_TRUE(clicks.empty());

  // A tap completed within a single frame still clicks.
  ui.pointer.Press(350, 120);
  ui.pointer.Release(350, 120);
  ui.runtime.Frame();
  EXPECT_EQ(clicks, std::vector<std::string>{"right"});
}

TEST_F(EventSystemTest, NonInteractableButtonGetsNothingButStillCoversTheBoard) {
  Button& locked = MakeButton("locked", 100, 100);
  locked.SetInteractable(false);
  ui.Tap(150, 120);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(locked.isPressed());
  ui.pointer.Press(150, 120);
  ui.runtime.Frame();
  EXPECT_TRUE(ui.events.pressConsumedThisFrame());
  EXPECT_EQ(ui.events.pressedWidget(), nullptr);

  // Turning interactable off between press and release loses the click.
  Button& other = MakeButton("other", 300, 100);
  ui.pointer.Release(150, 120);
  ui.pointer.Press(350, 120);
  ui.runtime.Frame();
  other.SetInteractable(false);
  ui.pointer.Release(350, 120);
  ui.runtime.Frame();
  EXPECT_TRUE(clicks.empty());
}

// The board's input must not take a press that a widget (or any graphic that takes presses) got.
TEST_F(EventSystemTest, PressOnTheInterfaceIsConsumedUntilItsRelease) {
  MakeButton("ok", 100, 100);
  ui.pointer.Press(150, 120);
  ui.runtime.Frame();
  EXPECT_TRUE(ui.events.pressConsumedThisFrame());
  EXPECT_TRUE(ui.events.pointerOwnedByUI());
  ui.pointer.MoveTo(700, 700);  // dragged off the button, still the interface's gesture
  ui.runtime.Frame();
  EXPECT_FALSE(ui.events.pressConsumedThisFrame());
  EXPECT_TRUE(ui.events.pointerOwnedByUI());
  EXPECT_FALSE(ui.events.IsPointerOverUI());
  ui.pointer.Release(700, 700);
  ui.runtime.Frame();
  EXPECT_TRUE(ui.events.pointerOwnedByUI());  // the release frame still belongs to the interface
  ui.runtime.Frame();
  EXPECT_FALSE(ui.events.pointerOwnedByUI());

  ui.pointer.Press(700, 700);  // on the board
  ui.runtime.Frame();
  EXPECT_FALSE(ui.events.pressConsumedThisFrame());
  EXPECT_FALSE(ui.events.pointerOwnedByUI());

  // A picture that does not take presses lets them through to the board.
  GameObject& picture = ui.MakeBox("picture", canvas, 650, 650, 100, 100);
  picture.GetComponent<engine::Image>()->raycastTarget = false;
  EXPECT_FALSE(ui.events.IsPointerOverUI(engine::Vector2(700, 700)));
  picture.GetComponent<engine::Image>()->raycastTarget = true;
  EXPECT_TRUE(ui.events.IsPointerOverUI(engine::Vector2(700, 700)));
}

TEST_F(EventSystemTest, TopmostWidgetTakesThePress) {
  // Same place on two canvases: the higher sorting order wins even though it was made first.
  GameObject& front = ui.MakeCanvas("Front", 5).gameObject();
  Button& onFront = ui.MakeWidget<Button>("front", front, 100, 100, 100, 50);
  onFront.onClick.AddListener([this] { clicks.push_back("front"); });
  MakeButton("back", 100, 100);
  ui.Tap(150, 120);
  EXPECT_EQ(clicks, std::vector<std::string>{"front"});

  // Within a canvas the later sibling is drawn over the earlier one.
  clicks.clear();
  front.SetActive(false);
  MakeButton("later", 120, 100);
  ui.Tap(150, 120);
  EXPECT_EQ(clicks, std::vector<std::string>{"later"});

  // A panel's label passes presses on to the button it belongs to.
  clicks.clear();
  ui.MakeBox("label", *ui.scene().Find("later"), 10, 10, 30, 30);
  ui.Tap(135, 115);
  EXPECT_EQ(clicks, std::vector<std::string>{"later"});
}

// A list's window with a mask: a button half out of it takes presses only on its part inside; a press on
// the part outside reaches what lies under it. Masks inside masks leave the part they share.
TEST_F(EventSystemTest, AMaskedButtonTakesPressesOnlyInsideTheMask) {
  MakeButton("under", 100, 0, 200, 300);
  GameObject& window = ui.MakeBox("window", canvas, 100, 100, 200, 100);
  window.GetComponent<engine::Image>()->raycastTarget = false;
  window.AddComponent<engine::RectMask>();
  Button& entry = ui.MakeWidget<Button>("entry", window, 0, 60, 200, 80);  // from 160 to 240 on screen
  entry.onClick.AddListener([this] { clicks.push_back("entry"); });
  ui.Tap(150, 180);
  ui.Tap(150, 220);
  EXPECT_EQ(clicks, (std::vector<std::string>{"entry", "under"}));
  EXPECT_EQ(engine::RectMask::Visible(entry.gameObject(), engine::Rect{100, 160, 200, 80}),
            (engine::Rect{100, 160, 200, 40}));

  GameObject& inner = ui.MakeBox("inner", window, 0, 0, 100, 100);
  inner.AddComponent<engine::RectMask>();
  GameObject& deep = ui.MakeBox("deep", inner, 50, 50, 200, 200);
  EXPECT_EQ(engine::RectMask::Visible(deep, engine::Rect{150, 150, 200, 200}), (engine::Rect{150, 150, 50, 50}));
  EXPECT_EQ(engine::RectMask::Visible(deep, engine::Rect{400, 400, 10, 10}).width, 0.0f) << "wholly outside";
  window.GetComponent<engine::RectMask>()->SetEnabled(false);
  clicks.clear();
  ui.Tap(150, 220);
  EXPECT_EQ(clicks, std::vector<std::string>{"entry"}) << "a disabled mask clips nothing";
}

TEST_F(EventSystemTest, WidgetThatGoesAwayWhilePressedIsNotClicked) {
  Button& ok = MakeButton("ok", 100, 100);
  ui.pointer.Press(150, 120);
  ui.runtime.Frame();
  ok.gameObject().SetActive(false);
  ui.runtime.Frame();
  ok.gameObject().SetActive(true);
  ui.pointer.Release(150, 120);
  ui.runtime.Frame();
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(ok.isPressed());
}

// Presses are handled before the per-frame steps, so a click handler's flag is seen by the same frame.
TEST_F(EventSystemTest, ClickRunsBeforeTheFramesPerFrameSteps) {
  struct Watcher : engine::Component {
    bool* menuOpen = nullptr;
    std::vector<bool> seen;
    void Update() override { seen.push_back(*menuOpen); }
  };
  bool menuOpen = false;
  Button& menu = MakeButton("menu", 100, 100);
  menu.onClick.AddListener([&menuOpen] { menuOpen = true; });
  Watcher& watcher = ui.scene().CreateGameObject("watcher").AddComponent<Watcher>();
  watcher.menuOpen = &menuOpen;
  ui.Tap(150, 120);
  EXPECT_EQ(watcher.seen, (std::vector<bool>{false, true}));
}

TEST_F(EventSystemTest, ToggleFlipsOnClickAndGroupKeepsOneOn) {
  Toggle& sound = ui.MakeWidget<Toggle>("sound", canvas, 100, 300, 50, 50);
  std::vector<bool> changes;
  sound.onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
  ui.Tap(120, 320);
  ui.Tap(120, 320);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));

  auto& group = ui.scene().CreateGameObject("speeds").AddComponent<engine::ToggleGroup>();
  Toggle& slow = ui.MakeWidget<Toggle>("slow", canvas, 300, 300, 50, 50);
  Toggle& fast = ui.MakeWidget<Toggle>("fast", canvas, 400, 300, 50, 50);
  slow.SetIsOn(true);
  slow.SetGroup(&group);
  fast.SetGroup(&group);
  ui.Tap(420, 320);
  EXPECT_FALSE(slow.isOn());
  EXPECT_TRUE(fast.isOn());
  ui.Tap(420, 320);  // the only one on stays on
  EXPECT_TRUE(fast.isOn());
  group.allowSwitchOff = true;
  ui.Tap(420, 320);
  EXPECT_FALSE(fast.isOn());
}

TEST_F(EventSystemTest, DraggingASliderSetsItsValue) {
  // A 400-wide slider at x 100..500 with a 20-wide handle inside a slide area of the same size.
  Slider& slider = ui.MakeWidget<Slider>("speed", canvas, 100, 500, 400, 40);
  GameObject& area = ui.MakeBox("area", slider.gameObject(), 0, 0, 400, 40);
  area.GetComponent<engine::Image>()->raycastTarget = false;
  GameObject& handle = ui.MakeBox("handle", area, 0, 0, 20, 40);
  handle.GetComponent<engine::RectTransform>()->pivot = engine::Vector2(0.5f);
  slider.SetHandleRect(handle.GetComponent<engine::RectTransform>());
  slider.SetMinValue(1.0f);
  slider.SetMaxValue(5.0f);
  slider.SetWholeNumbers(true);
  std::vector<float> values;
  slider.onValueChanged.AddListener([&values](float v) { values.push_back(v); });

  ui.pointer.Press(300, 520);  // halfway: 3
  ui.runtime.Frame();
  ui.pointer.MoveTo(390, 520);  // 72.5 % of 1..5 = 3.9 → 4
  ui.runtime.Frame();
  ui.pointer.MoveTo(395, 700);  // off the slider: only the horizontal position counts → 4 still, no event
  ui.runtime.Frame();
  ui.pointer.MoveTo(900, 700);  // beyond the end: clamped to 5
  ui.runtime.Frame();
  ui.pointer.Release(900, 700);
  ui.runtime.Frame();
  EXPECT_EQ(values, (std::vector<float>{3.0f, 4.0f, 5.0f}));
  EXPECT_FLOAT_EQ(handle.GetComponent<engine::RectTransform>()->GetScreenPivot().x, 500.0f);

  // Grabbing the handle 8 px right of its centre does not make it jump, and the drag keeps that offset:
  // the pointer at 455 puts the handle at 447 (4.47 → 4), where the bare pointer would give 4.55 → 5.
  slider.SetValue(3.0f);
  values.clear();
  ui.pointer.Press(308, 520);
  ui.runtime.Frame();
  ui.pointer.MoveTo(455, 520);
  ui.runtime.Frame();
  ui.pointer.Release(455, 520);
  ui.runtime.Frame();
  EXPECT_EQ(values, (std::vector<float>{4.0f}));
}

}  // namespace
