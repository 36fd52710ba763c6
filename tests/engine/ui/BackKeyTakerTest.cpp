// The back key reaches one panel a frame: the top-most that wants it, before the per-frame steps, and no
// screen beneath reads it afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/BackKeyTaker.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using engine::KeyCode;

class Panel final : public engine::Component, public engine::BackKeyTaker {
 public:
  bool open = true;
  int taken = 0;

 private:
  bool WantsBackKey() const override { return open; }
  void TakeBackKey() override { ++taken; }
  const engine::GameObject& BackKeyLayer() const override { return gameObject(); }
};

// A screen that reads the back key in its per-frame step, as the menus do.
class Screen final : public engine::Component {
 public:
  int seen = 0;
  void Update() override {
    if (engine::Input::GetKeyDown(KeyCode::Escape)) {
      ++seen;
    }
  }
};

TEST(BackKeyTakerTest, TheTopMostPanelThatWantsTheKeyTakesItAndNothingBeneathSeesIt) {
  struct PanelSetup {
    int sortingOrder;
    bool open;
  };
  struct Case {
    const char* what;
    std::vector<PanelSetup> panels;  // made in this order
    int taker;                      // index of the panel that takes the key, or -1
  };
  const Case cases[] = {
      {"the higher canvas", {{5, true}, {9, true}}, 1},
      {"the higher canvas, made first", {{9, true}, {5, true}}, 0},
      {"a closed panel is passed over", {{5, true}, {9, false}}, 0},
      {"at an equal order, the later made", {{7, true}, {7, true}}, 1},
      {"none open: the screen has it", {{5, false}}, -1},
  };
  for (const Case& c : cases) {
    uitest::UiScene ui;
    Screen& screen = ui.scene().CreateGameObject("Screen").AddComponent<Screen>();
    std::vector<Panel*> panels;
    for (const PanelSetup& setup : c.panels) {
      engine::Canvas& canvas = ui.MakeCanvas("Canvas" + std::to_string(setup.sortingOrder), setup.sortingOrder);
      Panel& panel = ui.MakeBox("Panel", canvas.gameObject(), 0, 0, 10, 10).AddComponent<Panel>();
      panel.open = setup.open;
      panels.push_back(&panel);
    }
    ui.pointer.Key(KeyCode::Escape);
    ui.runtime.RunFrames(2);
    for (std::size_t i = 0; i < panels.size(); ++i) {
      EXPECT_EQ(panels[i]->taken, static_cast<int>(i) == c.taker ? 1 : 0) << c.what << ": panel " << i;
    }
    EXPECT_EQ(screen.seen, c.taker < 0 ? 1 : 0) << c.what;
  }
}

}  // namespace
