// The "My levels" page, built in code.
#include "game/content/MyLevelsPageBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/UiKit.h"
#include "game/ui/MyLevelsPage.h"

namespace game {
namespace {

using Place = UiKit::Place;
constexpr int kPageCanvasOrder = 30;  // above the main menu's, below the editor's
const engine::Color kPageColor{0.08f, 0.10f, 0.13f, 1.0f};
constexpr float kRowHeight = 96.0f;
// Distance from one row's top to the next; at 108 against a height of 96 it leaves a gap of 12, so
// the two values change together.
constexpr float kRowPitch = 108.0f;
constexpr float kListTop = 130.0f;

}  // namespace

// Makes a new canvas and page on each call and points Instance at the new page, so Open calls this
// only when the scene has no page yet.
MyLevelsPage& MyLevelsPageBuilder::Build(engine::Scene& scene) {
  engine::GameObject& canvas = UiKit::Canvas(scene, "MyLevels", kPageCanvasOrder);
  // The page component sits on the canvas itself, which stays active while the page is closed.
  MyLevelsPage& page = canvas.AddComponent<MyLevelsPage>();
  MyLevelsPage::Instance = &page;
  engine::Image& panel = UiKit::ScreenPanel(canvas, "MyLevelsPage", false);
  panel.color = kPageColor;
  engine::GameObject& screen = panel.gameObject();
  page.page = &screen;
  UiKit::Label(screen, "MyLevelsTitle", Place::Between({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -110.0f, 0.0f, 10.0f}),
               kMyLevelsLabel, 56);
  UiKit::Button(screen, "MyLevelsBackButton", Place{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {24.0f, -18.0f}, {200.0f, 84.0f}},
                "Back", 40)
      .onClick.AddListener([&page] { page.Close(); });
  UiKit::Button(screen, "MyLevelsMoreButton", Place{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {-24.0f, -18.0f}, {200.0f, 84.0f}},
                "More", 40)
      .onClick.AddListener([&page] { page.NextPage(); });
  for (int row = 0; row < MyLevelsPage::kRows; ++row) {
    // Offsets run downwards from the top edge, so they are negative: row 0 sits at -130, row 1 at
    // -238, row 2 at -346.
    const float top = -kListTop - kRowPitch * static_cast<float>(row);
    engine::Button& button =
        UiKit::Button(screen, "MyLevel " + std::to_string(row + 1),
                      Place{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, top}, {640.0f, kRowHeight}}, "", 36);
    // The row number is captured by value because the loop variable is gone by the time of a tap;
    // the page is captured by reference and shares the canvas with the button.
    button.onClick.AddListener([&page, row] { page.PlayRow(row); });
    page.rows[static_cast<std::size_t>(row)] = &button.gameObject();
    page.rowTitles[static_cast<std::size_t>(row)] = &UiKit::Label(button.gameObject(), "Title", Place::Fill(8.0f), "", 36);
  }
  // The negative width is relative to the stretched anchors: the notice is 60 units narrower than
  // the screen, 30 on each side.
  page.noticeText = &UiKit::Label(screen, "MyLevelsNotice",
                                  Place{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 24.0f}, {-60.0f, 110.0f}}, "", 32);
  // Titles, file names and the checker's messages are shown as they are, markup and all.
  page.noticeText->supportRichText = false;
  for (engine::Text* title : page.rowTitles) {
    if (title != nullptr) {
      title->supportRichText = false;
    }
  }
  return page;
}

MyLevelsPage& MyLevelsPageBuilder::Open(engine::Scene& scene) {
  MyLevelsPage* page = MyLevelsPage::Instance;
  // Instance may belong to another scene, so the scenes are compared by address; a page from
  // elsewhere does not count and a new one replaces it.
  if (page == nullptr || &page->gameObject().scene() != &scene) {
    page = &Build(scene);
  }
  page->Open();
  return *page;
}

}  // namespace game
