// Every screen of the game, with each of its panels open in turn, at the four screen shapes a player meets:
// no two visible controls overlap, every text fits its rectangle (none clipped) inside its panel and the
// screen, and stands out from what is drawn behind it by at least 4.5:1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/render/gles3/TextRasterizer.h"
#include "engine/render/gles3/UiPainter.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/content/Campaign.h"
#include "game/hints/HintManager.h"
#include "game/hints/LevelSolutionManager.h"
#include "game/models/GameModels.h"
#include "game/persistence/Records.h"
#include "game/ui/CharacterInfoUI.h"
#include "game/ui/MainMenuManager.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tools/ReplayRunner.h"

namespace {

using Json = nlohmann::ordered_json;
using engine::GameObject;
using engine::Rect;

struct Shape {
  int width;
  int height;
};
constexpr Shape kShapes[] = {{1280, 720}, {720, 1280}, {1024, 768}, {768, 1024}};

// A screen to look at: a level (0 = the main menu) and the player's input that leads there; "@Name" taps
// the centre of the control of that name where the input before it has left it.
struct Situation {
  const char* name;
  const char* level;
  std::vector<std::string> steps;
  std::function<void(engine::Runtime&)> then;  // runs frames to open what no input opens
  std::string taps = "";                        // board taps played first
  bool follow = true;                           // false: the run stops at the level's end
  std::string records = "";                     // the records file the run's data directory starts with
};

std::string Where(const Shape& shape, const Situation& situation) {
  return std::string(situation.name) + " at " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

tools::ReplaySettings Settings(const Shape& shape, const Situation& situation, const std::string& tokens) {
  tools::ReplaySettings settings;
  settings.level = situation.level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.screen = tools::ReplayScreen{shape.width, shape.height};
  settings.portrait = shape.height > shape.width;
  settings.tokens = tools::ReplayRunner::ParseTokens(tokens).value();
  settings.taps = tools::ReplayRunner::ParseTaps(situation.taps).value();
  settings.follow = situation.follow;
  return settings;
}

// The tokens of the situation with every "@Name" turned into a pixel.
std::string Tokens(const Shape& shape, const Situation& situation) {
  std::string tokens;
  for (const std::string& step : situation.steps) {
    if (step.empty() || step[0] != '@') {
      tokens += step + " ";
      continue;
    }
    tools::ReplayRunner runner(Settings(shape, situation, tokens));
    game::ContentErrors errors;
    EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
    for (const Json& entry : runner.report()["ui"]) {
      if (entry["name"] == step.substr(1) && entry.contains("rect")) {
        const Json& r = entry["rect"];
        tokens += std::to_string(r[0].get<double>() + r[2].get<double>() / 2) + "," +
                  std::to_string(r[1].get<double>() + r[3].get<double>() / 2) + " ";
      }
    }
  }
  return tokens;
}

bool Shows(const GameObject& object) {
  if (!object.activeInHierarchy() || object.IsMarkedForDestroy()) {
    return false;
  }
  // A panel part way through its animation is not at rest; every ancestor stands at its full size.
  for (const GameObject* o = &object; o != nullptr; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (o->transform().localScale().x != 1.0f) {
      return false;
    }
  }
  return true;
}

bool IsAncestor(const GameObject& ancestor, const GameObject& object) {
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    if (&t->gameObject() == &ancestor) {
      return true;
    }
  }
  return false;
}

bool Overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > 0.5f && h > 0.5f;
}

bool Inside(const Rect& inner, const Rect& outer) {
  constexpr float kSlack = 1.0f;
  return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The control (button, toggle, slider) that an object is part of, if any.
const engine::Selectable* ControlOf(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (const auto* widget = o->GetComponent<engine::Selectable>()) {
      return widget;
    }
  }
  return nullptr;
}

// The nearest ancestor that draws a picture: the panel or button a text belongs to.
const engine::Image* PanelOf(const GameObject& object) {
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    const auto* image = t->gameObject().GetComponent<engine::Image>();
    if (image != nullptr && image->enabled() && image->color.a > 0.5f) {
      return image;
    }
  }
  return nullptr;
}

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(double r, double g, double b) {
  return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}

// The colour most of the rectangle's pixels have: what the text stands on.
engine::Color Behind(const engine::Bitmap& frame, const Rect& rect) {
  std::map<int, std::pair<int, engine::Color>> counts;
  const int x0 = std::max(0, static_cast<int>(rect.xMin()));
  const int x1 = std::min(frame.width(), static_cast<int>(rect.xMax()));
  const int y0 = std::max(0, static_cast<int>(rect.yMin()));
  const int y1 = std::min(frame.height(), static_cast<int>(rect.yMax()));
  for (int y = y0; y < y1; y += 2) {
    for (int x = x0; x < x1; x += 2) {
      const std::uint8_t* p = frame.pixel(x, frame.height() - 1 - y);
      const int key = (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
      auto& [count, color] = counts[key];
      ++count;
      color = engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
  }
  engine::Color best{0.0f, 0.0f, 0.0f, 1.0f};
  int most = 0;
  for (const auto& [key, entry] : counts) {
    if (entry.first > most) {
      most = entry.first;
      best = entry.second;
    }
  }
  return best;
}

double Contrast(const engine::Color& text, const engine::Color& behind) {
  // A see-through text is seen mixed with what lies behind it.
  const auto mix = [&](float t, float b) { return static_cast<double>(t * text.a + b * (1.0f - text.a)); };
  const double lt = Luminance(mix(text.r, behind.r), mix(text.g, behind.g), mix(text.b, behind.b));
  const double lb = Luminance(behind.r, behind.g, behind.b);
  return (std::max(lt, lb) + 0.05) / (std::min(lt, lb) + 0.05);
}

// Everything the test asks of one screen at rest.
void CheckScreen(engine::Runtime& runtime, const std::string& where) {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  auto window = engine::DesktopWindow::Open(options);
  ASSERT_NE(window, nullptr);
  engine::Screen::SetSize(width, height);
  game::GameModels::RegisterAll();
  engine::GlesRenderer renderer;
  ASSERT_TRUE(renderer.valid());
  renderer.RenderFrame(runtime);
  const engine::Bitmap frame = renderer.CaptureFrame();
  engine::TextRasterizer rasterizer;
  ASSERT_TRUE(rasterizer.available());
  const Rect screen{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};

  // A panel that covers the whole screen hides everything but itself and what it holds, and so does a
  // shade over the whole screen that takes every press outside the modal panel it holds.
  const GameObject* cover = nullptr;
  bool opaque = false;
  for (const engine::Scene* scene : {&runtime.scenes().persistentScene(), &runtime.scenes().activeScene()}) {
    for (const auto& object : scene->objects()) {
      const auto* image = object->GetComponent<engine::Image>();
      if (image != nullptr && image->enabled() && image->raycastTarget && image->DrawColor().a > 0.0f &&
          Shows(*object) && Inside(screen, image->rectTransform()->GetScreenRect())) {
        cover = object.get();
        opaque = image->DrawColor().a >= 1.0f;
      }
    }
  }
  const auto Seen = [cover](const GameObject& object) { return cover == nullptr || IsAncestor(*cover, object); };
  // Such a panel reaches into the screen's corners: no rounded rim shows there.
  if (cover != nullptr && opaque) {
    const engine::Color color = cover->GetComponent<engine::Image>()->DrawColor();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{width - 1, 0}, std::pair{0, height - 1},
                               std::pair{width - 1, height - 1}}) {
      const std::uint8_t* p = frame.pixel(x, y);
      EXPECT_NEAR(p[0], color.r * 255.0f, 3.0f) << where << ": the corner at " << x << "," << y << " of "
                                                << cover->name();
      EXPECT_NEAR(p[1], color.g * 255.0f, 3.0f) << where << ": the corner at " << x << "," << y;
      EXPECT_NEAR(p[2], color.b * 255.0f, 3.0f) << where << ": the corner at " << x << "," << y;
    }
  }

  std::vector<const GameObject*> controls;
  // Texts that belong to no control, each with the rectangle its letters take up.
  std::vector<std::pair<const GameObject*, Rect>> freeTexts;
  for (const engine::Scene* scene : {&runtime.scenes().persistentScene(), &runtime.scenes().activeScene()}) {
    for (const auto& object : scene->objects()) {
      if (!Shows(*object) || object->GetComponent<engine::RectTransform>() == nullptr) {
        continue;
      }
      // What a list's window leaves seen of it: a control cut by the window's edge is tapped and seen only
      // there.
      const Rect whole = object->GetComponent<engine::RectTransform>()->GetScreenRect();
      const Rect rect = engine::RectMask::Visible(*object, whole);
      const auto* widget = object->GetComponent<engine::Selectable>();
      const auto* face = object->GetComponent<engine::Image>();
      if (widget != nullptr && rect.width > 0.0f && rect.height > 0.0f && Seen(*object) &&
          (face == nullptr || face->raycastTarget)) {
        controls.push_back(object.get());
      }
      const auto* text = object->GetComponent<engine::Text>();
      // A text the list's window cuts belongs to an entry scrolled partly out of view, laid out as the
      // entries wholly in view are.
      if (text == nullptr || !text->enabled() || text->text().empty() || text->DrawColor().a <= 0.0f ||
          !Seen(*object) || !(rect == whole)) {
        continue;
      }
      const std::string name = where + ": " + object->name() + " \"" + text->text().substr(0, 40) + "\"";
      EXPECT_TRUE(Inside(rect, screen)) << name << " leaves the screen";
      if (const engine::Image* panel = PanelOf(*object)) {
        EXPECT_TRUE(Inside(rect, panel->rectTransform()->GetScreenRect()))
            << name << " sticks out of " << panel->gameObject().name();
      }
      engine::Bitmap picture;
      if (rasterizer.Render(text->runs(), engine::UiPainter::LayoutOf(*text), picture)) {
        EXPECT_LE(picture.width(), rect.width + 2.0f) << name << " is clipped at its sides";
        EXPECT_LE(picture.height(), rect.height + 2.0f) << name << " is clipped at its top or bottom";
        if (ControlOf(*object) == nullptr) {
          const auto w = static_cast<float>(picture.width());
          const auto h = static_cast<float>(picture.height());
          freeTexts.emplace_back(object.get(),
                                 Rect{rect.x + (rect.width - w) * engine::HorizontalFraction(text->alignment),
                                      rect.y + (rect.height - h) * engine::VerticalFraction(text->alignment), w, h});
        }
      }
      const engine::Color behind = Behind(frame, rect);
      for (const engine::TextRun& run : text->runs()) {
        if (!run.text.empty()) {
          EXPECT_GE(Contrast(run.color, behind), 4.5) << name << " stands out too little";
        }
      }
    }
  }
  // A label of its own (the level's name, the taps counted) stays off every control that can be seen (a
  // see-through button over a whole entry makes its labels tappable on purpose).
  for (const auto& [text, letters] : freeTexts) {
    for (const GameObject* control : controls) {
      const auto* face = control->GetComponent<engine::Image>();
      EXPECT_TRUE(IsAncestor(*text, *control) || (face != nullptr && face->DrawColor().a <= 0.0f) ||
                  !Overlap(letters, engine::RectMask::Visible(*control, control->GetComponent<engine::RectTransform>()->GetScreenRect())))
          << where << ": " << text->name() << " overlaps " << control->name();
    }
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const GameObject& a = *controls[i];
      const GameObject& b = *controls[j];
      if (IsAncestor(a, b) || IsAncestor(b, a)) {
        continue;
      }
      EXPECT_FALSE(Overlap(engine::RectMask::Visible(a, a.GetComponent<engine::RectTransform>()->GetScreenRect()),
                           engine::RectMask::Visible(b, b.GetComponent<engine::RectTransform>()->GetScreenRect())))
          << where << ": " << a.name() << " overlaps " << b.name();
    }
  }
  // The panel of the level's words (a tutorial's step, a hint's answer) lies over the board, clear of the
  // controls along the top edge: none of their rims hides under it.
  for (const auto& object : runtime.scenes().activeScene().objects()) {
    if (object->name() != "TutorialPanel" || !Shows(*object) || !Seen(*object)) {
      continue;
    }
    const Rect panel = object->GetComponent<engine::RectTransform>()->GetScreenRect();
    for (const GameObject* control : controls) {
      EXPECT_TRUE(IsAncestor(*object, *control) ||
                  !Overlap(panel, engine::RectMask::Visible(*control, control->GetComponent<engine::RectTransform>()->GetScreenRect())))
          << where << ": the panel of the level's words overlaps " << control->name();
    }
  }
}

TEST(InterfaceLayoutTest, EveryPanelAtEveryScreenShapeFitsAndReads) {
  engine::Log::SetStderrEnabled(false);
  const auto showInfo = [](engine::Runtime& runtime) {
    game::CharacterInfoUI::Instance->Show(false, game::Character::CharacterClass::Wizard);
    runtime.RunFrames(90);
  };
  const std::vector<Situation> situations = {
      {"main menu", "0", {}, {}},
      {"level selection", "0", {"@LevelSelectButton", "wait:1"}, {}},
      {"level selection with levels cleared at par", "0", {"@LevelSelectButton", "wait:1"}, {}, "", true,
       game::Records::ToJson({{"01-first-steps", 5}, {"02-the-guard", 1}, {"03-crumbling-path", 5}})},
      {"options", "0", {"@OptionsButton", "wait:1"}, {}},
      {"quit question", "0", {"back", "wait:1"}, {}},
      {"level editor", "0", {"@CreateButton"}, {}},
      {"level editor's title keyboard", "0", {"@CreateButton", "@EditorTitleButton"}, {}},
      {"level editor with a level", "0",
       {"@CreateButton", "@EditorCell 2,2", "@EditorCell 3,2", "@EditorCell 4,2", "@EditorTool Goal", "@EditorCell 4,2",
        "@EditorTool Hero", "@EditorCell 2,2", "@EditorTool Enemy", "@EditorCell 3,2", "@EditorTool Column",
        "@EditorCell 4,2", "@EditorTool Floor switch", "@EditorCell 2,2", "@EditorTool Link", "@EditorCell 3,2",
        "@EditorCell 4,2", "@EditorSave"},
       {}},
      {"tutorial level", "1", {}, {}},
      {"level", "3", {}, {}},
      {"level with taps counted", "3", {}, {}, "0,1 1,1 1,3"},
      {"pause menu", "3", {"key:M", "wait:1"}, {}},
      {"game rules", "3", {"key:M", "wait:1", "@GameRulesButton", "wait:1"}, {}},
      {"game rules page 2", "3", {"key:M", "wait:1", "@GameRulesButton", "wait:1", "@GameRulesNextButton"}, {}},
      {"game rules page 3", "3", {"key:M", "wait:1", "@GameRulesButton", "wait:1", "@GameRulesNextButton", "@GameRulesNextButton"}, {}},
      {"game rules page 4", "3",
       {"key:M", "wait:1", "@GameRulesButton", "wait:1", "@GameRulesNextButton", "@GameRulesNextButton", "@GameRulesNextButton"}, {}},
      {"game rules page 5", "3",
       {"key:M", "wait:1", "@GameRulesButton", "wait:1", "@GameRulesNextButton", "@GameRulesNextButton", "@GameRulesNextButton",
        "@GameRulesNextButton"},
       {}},
      {"solution question", "3", {"@ShowSolutionButton", "wait:1"}, {}},
      {"hint's words on a level without a tutorial", "20", {}, [](engine::Runtime& runtime) {
         game::LevelSolutionManager::Instance->ShowHintText(game::HintManager::kNoWayText);
         runtime.RunFrames(5);
       }},
      {"character information", "3", {}, showInfo},
      {"death", BM_FIXTURES_DIR "/levels/dagger-death.json", {}, {}, "0,1", false},
      {"level cleared", "1", {}, {}, "0,1 -1,1 -1,3 0,3 0,4", false},
      {"level cleared at par with a new best", "1", {}, {}, "0,1 -1,1 -1,3 0,3 0,4", false, game::Records::ToJson({{"01-first-steps", 17}})},
      {"level cleared over par short of the best", "1", {}, {}, "0,1 -1,1 -1,2 -1,3 0,3 0,4", false,
       game::Records::ToJson({{"01-first-steps", 5}})},
      {"campaign end", "0", {}, [](engine::Runtime& runtime) {
         game::MainMenuManager::campaignJustCompleted = true;
         runtime.scenes().LoadScene(0);
         runtime.RunFrames(30);
       }},
  };
  for (const Shape& shape : kShapes) {
    for (const Situation& situation : situations) {
      const std::string where = Where(shape, situation);
      SCOPED_TRACE(where);
      tools::ReplaySettings settings = Settings(shape, situation, Tokens(shape, situation));
      engine::testing::TempDirectory dataDir;
      if (!situation.records.empty()) {
        engine::testing::WriteFileText(dataDir / std::string(game::Records::kFileName), situation.records);
        settings.dataDir = dataDir.path();
      }
      settings.atRest = [&](engine::Runtime& runtime) {
        if (situation.then) {
          situation.then(runtime);
        }
        CheckScreen(runtime, where);
      };
      tools::ReplayRunner runner(settings);
      game::ContentErrors errors;
      ASSERT_TRUE(runner.Run(errors)) << errors.ToString();
    }
  }
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
