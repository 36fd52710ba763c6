// Text stays readable on a phone: on landscape and portrait screens of several sizes, every text shown by
// the main menu and its panels, a level with its menu, rules, character information, the solution question
// and the rating question is laid out at no less than the smallest readable size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Text.h"
#include "game/characters/Character.h"
#include "game/content/Campaign.h"
#include "game/ui/AdQuestionPanel.h"
#include "game/ui/CharacterInfoUI.h"
#include "game/ui/RateManager.h"
#include "tests/game/ui/MenuScenario.h"

namespace {

class TextSizeTest : public menutest::MenuScenario {
 protected:
  void RealCampaign() {
    game::ContentErrors errors;
    const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
    ASSERT_TRUE(campaign.has_value()) << errors.ToString();
    builder = std::make_unique<game::SceneBuilder>(campaign->levels());
    builder->Install(runtime->scenes());
  }

  // Every text shown now whose layout asks for less than the floor: "where: name 'text' 12.3 px".
  void ExpectReadable(const std::string& where) {
    const float floor = engine::Text::MinimumPixelSize();
    ASSERT_GT(floor, 0.0f);
    for (engine::Scene* scene : {&runtime->scenes().activeScene(), &runtime->scenes().persistentScene()}) {
      for (const auto& object : scene->objects()) {
        const auto* text = object->GetComponent<engine::Text>();
        if (text == nullptr || !object->activeInHierarchy() || object->IsMarkedForDestroy() || !text->enabled() ||
            text->DrawColor().a <= 0.0f || text->text().find_first_not_of(" \n") == std::string::npos) {
          continue;
        }
        const engine::RectTransform* rect = text->rectTransform();
        const float onScreen = rect->GetScreenRect().height;
        if (rect->rect().height <= 0.0f || onScreen <= 0.0f) {
          continue;  // shrunk away: nothing is drawn
        }
        float units = static_cast<float>(text->fontSize);
        for (const engine::TextRun& run : text->runs()) {
          if (run.size > 0 && run.text.find_first_not_of(" \n") != std::string::npos) {
            units = std::min(units, static_cast<float>(run.size));
          }
        }
        const float pixels = units * onScreen / rect->rect().height;
        ++checked;
        EXPECT_GE(pixels + 1e-3f, floor) << where << ": " << object->name() << " '" << text->text().substr(0, 40)
                                         << "' at " << pixels << " px";
      }
    }
  }

  int checked = 0;
};

TEST_F(TextSizeTest, EveryScreenInEveryOrientationShowsTextOfAtLeastTheReadableSize) {
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{1280, 720}, Size{720, 1280}, Size{1920, 1080}, Size{800, 600}}) {
    engine::Screen::SetSize(size.width, size.height);
    const std::string screen = std::to_string(size.width) + "x" + std::to_string(size.height);
    // A fresh game for each screen: no preferences, nothing cleared.
    TearDown();
    runtime = std::make_unique<engine::Runtime>();
    input = std::make_unique<menutest::MenuInput>(*runtime);
    events = std::make_unique<engine::EventSystem>(*runtime);
    SetUp();
    engine::Screen::SetSize(size.width, size.height);
    RealCampaign();

    Load(0);
    RunSeconds(1.0);
    ExpectReadable(screen + " main menu");
    for (const char* open : {"LevelSelectButton", "OptionsButton"}) {
      Tap(open);
      RunSeconds(1.0);
      ExpectReadable(screen + " " + open);
      Back();
      RunSeconds(1.0);
    }
    Back();  // the quit question
    RunSeconds(1.0);
    ExpectReadable(screen + " quit question");

    // The first level teaches, with its tutorial panel; the third can show character information.
    for (const int level : {1, 3}) {
      Load(level);
      RunSeconds(1.0);
      ExpectReadable(screen + " level " + std::to_string(level));
      Tap("MenuButton");
      RunSeconds(1.0);
      ExpectReadable(screen + " level menu");
      Tap("GameRulesButton");
      RunSeconds(1.0);
      ExpectReadable(screen + " rules");
      Back();  // the rules, then the menu
      RunSeconds(1.0);
      Back();
      RunSeconds(1.0);
    }
    game::CharacterInfoUI::Instance->Show(false, game::Character::CharacterClass::Wizard);
    RunSeconds(1.0);
    ExpectReadable(screen + " character information");
    game::CharacterInfoUI::Instance->Hide();
    RunSeconds(1.0);
    ASSERT_TRUE(Active("ShowSolutionButton"));
    Tap("ShowSolutionButton");
    RunSeconds(1.0);
    ASSERT_TRUE(runtime->scenes().activeScene().FindObjectOfType<game::AdQuestionPanel>()->IsOpen());
    ExpectReadable(screen + " solution question");
    game::RateManager::Instance->OpenPanel(0.0f);
    RunSeconds(1.0);
    ExpectReadable(screen + " rating question");
  }
  EXPECT_GT(checked, 100);  // the walk did reach the screens' texts
}

}  // namespace
