// Values of sliders and toggles set from code: clamping, whole numbers, and when change handlers run.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::Slider;

struct SliderCase {
  float min;
  float max;
  bool wholeNumbers;
  float requested;
  float stored;
};

TEST(WidgetStateTest, SliderClampsAndRoundsItsValue) {
  uitest::UiScene ui;
  engine::GameObject& canvas = ui.MakeCanvas("Canvas").gameObject();
  const SliderCase cases[] = {
      {0.5f, 3.0f, false, 1.75f, 1.75f}, {0.5f, 3.0f, false, 7.0f, 3.0f},
      {0.5f, 3.0f, false, -2.0f, 0.5f},  {0.0f, 10.0f, true, 2.5f, 2.0f},  // halves go to the even number
      {0.0f, 10.0f, true, 3.5f, 4.0f},   {0.0f, 10.0f, true, 3.4f, 3.0f},
      {0.0f, 10.0f, true, 12.7f, 10.0f}, {0.5f, 2.5f, true, 0.5f, 1.0f},  // rounding stays inside the range
      {0.5f, 2.5f, true, 2.5f, 2.0f},    {1.0f, 1.0f, false, 5.0f, 1.0f},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.wholeNumbers ? " whole " : " ") << c.requested);
    Slider& slider = ui.MakeWidget<Slider>("slider", canvas, 0, 0, 100, 20);
    slider.SetMaxValue(c.max);
    slider.SetMinValue(c.min);
    slider.SetWholeNumbers(c.wholeNumbers);
    slider.SetValue(c.requested);
    EXPECT_FLOAT_EQ(slider.value(), c.stored);
    EXPECT_GE(slider.normalizedValue(), 0.0f);
    EXPECT_LE(slider.normalizedValue(), 1.0f);
  }
}

TEST(WidgetStateTest, SliderReportsOnlyRealChanges) {
  uitest::UiScene ui;
  Slider& slider = ui.MakeWidget<Slider>("slider", ui.MakeCanvas("Canvas").gameObject(), 0, 0, 100, 20);
  slider.SetMaxValue(3.0f);
  slider.SetValueWithoutNotify(2.0f);  // the menu shows the current speed without reacting to it
  std::vector<float> values;
  slider.onValueChanged.AddListener([&values](float v) { values.push_back(v); });
  slider.SetValue(2.0f);
  slider.SetValue(2.5f);
  slider.SetValue(9.0f);
  slider.SetValue(3.0f);         // already clamped to 3: no change
  slider.SetMaxValue(2.0f);      // the range shrinks under the value
  slider.SetWholeNumbers(true);  // 2 is whole already
  EXPECT_EQ(values, (std::vector<float>{2.5f, 3.0f, 2.0f}));
}

TEST(WidgetStateTest, ToggleStateChangesRunTheHandlerUnlessSilenced) {
  uitest::UiScene ui;
  auto& toggle = ui.MakeWidget<engine::Toggle>("music", ui.MakeCanvas("Canvas").gameObject(), 0, 0, 20, 20);
  engine::GameObject& check = ui.MakeBox("check", toggle.gameObject(), 2, 2, 16, 16);
  toggle.SetGraphic(check.GetComponent<engine::Image>());
  EXPECT_FLOAT_EQ(check.GetComponent<engine::Image>()->GetAlpha(), 0.0f);
  std::vector<bool> changes;
  toggle.onValueChanged.AddListener([&changes](bool on) { changes.push_back(on); });
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  toggle.SetIsOnWithoutNotify(false);
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  EXPECT_EQ(changes, (std::vector<bool>{true, true}));
  EXPECT_FLOAT_EQ(check.GetComponent<engine::Image>()->GetAlpha(), 1.0f);
}

// A handler may take itself off the list while it runs (a one-time prompt), and listeners added meanwhile
// wait for the next click.
TEST(WidgetStateTest, EventListenersMayChangeTheListWhileItRuns) {
  engine::UiEvent<> event;
  std::vector<int> calls;
  engine::UiEvent<>::ListenerId once = 0;
  once = event.AddListener([&] {
    calls.push_back(1);
    event.RemoveListener(once);
    event.AddListener([&] { calls.push_back(3); });
  });
  event.AddListener([&] { calls.push_back(2); });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(event.listenerCount(), 2u);
}

}  // namespace
