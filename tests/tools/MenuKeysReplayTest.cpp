// The menus driven by keys alone through headless runs: the focus the report shows, Return opening and
// pressing what it should, the slider and toggles from the keyboard, the menu key, and the board keeping
// its arrows while no panel is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/ReplayTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

Json Replay(const std::string& level, const std::string& tokens, tools::ReplayScreen screen = {1280, 720}) {
  return replaytest::Replay(replaytest::Settings(level, tokens, screen));
}

// The names of the entries marked focused: never more than one.
std::vector<std::string> Focused(const Json& report) {
  std::vector<std::string> names;
  for (const Json& entry : report["ui"]) {
    if (entry["focused"] == true) {
      names.push_back(entry["name"]);
    }
  }
  return names;
}

const Json* Entry(const Json& report, const std::string& name) {
  for (const Json& entry : report["ui"]) {
    if (entry["name"] == name) {
      return &entry;
    }
  }
  return nullptr;
}

using Names = std::vector<std::string>;

TEST(MenuKeysReplayTest, TheMainMenuByKeysInBothOrientations) {
  struct Case {
    const char* tokens;
    Names focused;
    const char* openPanel;  // at full scale afterwards, or null
  };
  const Case cases[] = {
      {"", {}, nullptr},
      {"key:Down", {"ContinueButton"}, nullptr},  // the first key only shows the focus
      {"key:Down key:Down", {"LevelSelectButton"}, nullptr},
      {"key:Tab key:Tab key:Tab key:Tab key:Tab", {"QuitButton"}, nullptr},
      {"key:Tab key:Shift+Tab", {"QuitButton"}, nullptr},  // backwards wraps
      // Return opens the level selection and the focus follows into it; Down goes on into the grid.
      {"key:Down key:Down key:Return", {"LevelSelectBackButton"}, "levelSelectPanel"},
      {"key:Down key:Down key:Return key:Down", {"levelButton"}, "levelSelectPanel"},
      {"key:Down key:Down key:Down key:Return", {"SoundFXToggle"}, "optionPanel"},
      // Back keeps closing panels, and the focus returns to the button that opened it.
      {"key:Down key:Down key:Down key:Return wait:1 back wait:1", {"OptionsButton"}, nullptr},
      // "Create" opens the level editor, and the focus goes on into its grid.
      {"key:Down key:Down key:Down key:Down key:Return", {"EditorCell 0,9"}, nullptr},
      {"key:Down key:Down key:Down key:Down key:Down key:Return", {"QuitYesButton"}, "gameQuitPanel"},
      {"key:Down key:Down key:Down key:Down key:Down key:Return key:Right", {"QuitNoButton"}, "gameQuitPanel"},
      // A pointer press hides the focus.
      {"key:Down 5,5", {}, nullptr},
  };
  for (const tools::ReplayScreen screen : {tools::ReplayScreen{1280, 720}, tools::ReplayScreen{720, 1280}}) {
    for (const Case& c : cases) {
      const Json report = Replay("0", c.tokens, screen);
      const std::string where = std::string(c.tokens) + " at " + std::to_string(screen.width) + "x" +
                                std::to_string(screen.height);
      EXPECT_EQ(Focused(report), c.focused) << where;
      for (const char* panel : {"levelSelectPanel", "optionPanel", "gameQuitPanel"}) {
        const Json* entry = Entry(report, panel);
        const bool open = entry != nullptr && (*entry)["scaleX"] == 1.0;
        EXPECT_EQ(open, c.openPanel != nullptr && std::string(c.openPanel) == panel) << where << ": " << panel;
      }
      EXPECT_EQ(report["loadLevel"], nullptr) << where;
    }
  }
}

TEST(MenuKeysReplayTest, ReturnOnTheStartButtonAndOnALevelEntryStartsTheLevel) {
  EXPECT_EQ(Replay("0", "key:Down key:Return")["loadLevel"]["index"], 1);
  EXPECT_EQ(Replay("0", "key:Down key:Down key:Return key:Down key:Return")["loadLevel"]["index"], 1);
}

TEST(MenuKeysReplayTest, TheLevelMenuByKeys) {
  // The menu key opens the menu; the keys then go to its widgets.
  const Json opened = Replay("2", "key:M key:Down");
  EXPECT_EQ((*Entry(opened, "LevelMenu"))["scaleX"], 1.0);
  EXPECT_EQ(Focused(opened), Names{"ResumeButton"});
  const Json slid = Replay("2", "key:M key:Down key:Down key:Right key:Right key:Left key:Right");
  EXPECT_EQ(Focused(slid), Names{"GameSpeedSlider"});
  EXPECT_GT((*Entry(slid, "GameSpeedSlider"))["value"].get<double>(), 1.0);
  EXPECT_EQ(slid["heroes"], Replay("2", "")["heroes"]);  // the arrows did not reach the board

  const Json before = Replay("2", "key:M");
  const Json toggled = Replay("2", "key:M key:Down key:Down key:Down key:Return");
  EXPECT_EQ(Focused(toggled), Names{"SoundFXToggle"});
  EXPECT_NE((*Entry(toggled, "SoundFXToggle"))["on"], (*Entry(before, "SoundFXToggle"))["on"]);
  EXPECT_NE(toggled["prefs"]["FX_DISABLED"], before["prefs"]["FX_DISABLED"]);

  // The rules open from the last button; the back key closes them with the focus back on their button.
  const Json rules = Replay("2", "key:M key:Up key:Shift+Tab key:Return");
  EXPECT_EQ(Focused(rules), Names{"GameRulesCloseButton"});
  const Json closed = Replay("2", "key:M key:Up key:Shift+Tab key:Return wait:1 back wait:1");
  EXPECT_EQ(Focused(closed), Names{"GameRulesButton"});

  // Retry, beside Resume, from the keyboard; Resume closes the menu.
  EXPECT_EQ(Replay("2", "key:M key:Down key:Right key:Return")["loadLevel"]["index"], 2);
  const Json resumed = Replay("2", "key:M key:Down key:Return wait:1");
  EXPECT_EQ(Entry(resumed, "LevelMenu"), nullptr);
  EXPECT_EQ(resumed["loadLevel"], nullptr);
  // The menu key again closes it.
  const Json shut = Replay("2", "key:M wait:1 key:M wait:1");
  EXPECT_EQ(Entry(shut, "LevelMenu"), nullptr);
}

TEST(MenuKeysReplayTest, OnTheBoardTheArrowsStepTheHeroAndNoButtonTakesTheFocus) {
  const Json still = Replay("2", "");
  const Json stepped = Replay("2", "key:Right wait:1 key:Up wait:1 key:Tab wait:1");
  EXPECT_NE(stepped["heroes"], still["heroes"]);
  EXPECT_TRUE(Focused(stepped).empty());
  EXPECT_EQ((*Entry(stepped, "MenuButton"))["focused"], false);
}

}  // namespace
