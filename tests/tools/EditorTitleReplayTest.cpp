// The level's title typed on the editor's letter keyboard by screen taps, in landscape and portrait: words
// start with a capital, Done makes it an edit that undo takes back, Cancel and the back key leave the title
// as it was (and the back key leaves the editor open). While the keyboard is open it is all that answers:
// a tap on the editor around it does nothing, and the focus keys go round its keys alone.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/tools/ReplayTestSupport.h"

namespace {

using replaytest::CentreOf;
using replaytest::Json;

// The editor as it opens, the taps that open the title's keyboard, and the editor with it open.
struct OpenedKeyboard {
  Json opened;
  std::string title;
  Json keyboard;
};

OpenedKeyboard OpenKeyboard(tools::ReplayScreen screen) {
  const std::string create = CentreOf(replaytest::Replay(replaytest::Settings("0", "", screen)), "CreateButton");
  Json opened = replaytest::Replay(replaytest::Settings("0", create, screen));
  std::string title = std::string(create).append(" ").append(CentreOf(opened, "EditorTitleButton"));
  Json keyboard = replaytest::Replay(replaytest::Settings("0", title, screen));
  return {std::move(opened), std::move(title), std::move(keyboard)};
}

TEST(EditorTitleReplayTest, TheTitleIsTypedOnTheKeyboardAndDoneOrLeftAsItWas) {
  for (const tools::ReplayScreen screen : {tools::ReplayScreen{1280, 720}, tools::ReplayScreen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    // Named members, not a structured binding: clang 14 (the sanitizer builds) cannot capture one.
    const OpenedKeyboard open = OpenKeyboard(screen);
    const Json& opened = open.opened;
    const std::string& title = open.title;
    const Json& keyboard = open.keyboard;
    ASSERT_EQ(keyboard["editor"]["titleDraft"], "My level 1");
    const auto keys = [&](std::initializer_list<const char*> names) {
      std::string tokens;
      for (const char* name : names) {
        tokens.append(" ").append(CentreOf(keyboard, name));
      }
      return tokens;
    };
    std::string typed = title;
    for (int i = 0; i < 8; ++i) {
      typed += keys({"EditorKey Erase"});
    }
    // "My" left, then " fox DEN" typed as the keys give it.
    typed += keys({"EditorKey Space", "EditorKey F", "EditorKey O", "EditorKey X", "EditorKey Space",
                   "EditorKey Space", "EditorKey D", "EditorKey E", "EditorKey N"});
    const struct {
      std::string tokens;
      Json draft;
      const char* title;
    } cases[] = {
        {typed, "My Fox Den", "My level 1"},
        {typed + keys({"EditorKeyDone"}), nullptr, "My Fox Den"},
        {typed + keys({"EditorKeyDone"}) + std::string(" ").append(CentreOf(opened, "EditorUndo")), nullptr,
         "My level 1"},
        {typed + keys({"EditorKeyCancel"}), nullptr, "My level 1"},
        {typed + " back", nullptr, "My level 1"},
    };
    for (const auto& c : cases) {
      const Json editor = replaytest::Replay(replaytest::Settings("0", c.tokens, screen))["editor"];
      EXPECT_EQ(editor["titleDraft"], c.draft);
      EXPECT_EQ(editor["level"]["title"], c.title);
      EXPECT_TRUE(editor["open"].get<bool>());
    }
  }
}

// Whether the centre of an entry's rectangle lies inside another rectangle.
bool CentreInside(const Json& entry, const Json& rect) {
  const double x = entry["rect"][0].get<double>() + entry["rect"][2].get<double>() / 2;
  const double y = entry["rect"][1].get<double>() + entry["rect"][3].get<double>() / 2;
  return x >= rect[0].get<double>() && x <= rect[0].get<double>() + rect[2].get<double>() &&
         y >= rect[1].get<double>() && y <= rect[1].get<double>() + rect[3].get<double>();
}

TEST(EditorTitleReplayTest, TheOpenKeyboardIsAllThatAnswers) {
  for (const tools::ReplayScreen screen : {tools::ReplayScreen{1280, 720}, tools::ReplayScreen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const auto [opened, title, keyboard] = OpenKeyboard(screen);
    const auto board = replaytest::Ui(keyboard, "EditorKeyboard");
    ASSERT_TRUE(board.has_value());
    // Every button of the editor that shows beside the keyboard: the palette's tools and actions, the
    // squares of the grid.
    std::string outside;
    for (const Json& entry : opened["ui"]) {
      const std::string name = entry["name"];
      const bool editorButton = entry["interactable"].get<bool>() && name.rfind("Editor", 0) == 0;
      if (editorButton && !CentreInside(entry, (*board)["rect"])) {
        outside.append(" ").append(CentreOf(opened, name));
      }
    }
    ASSERT_FALSE(outside.empty());
    const Json editor = replaytest::Replay(replaytest::Settings("0", title + outside, screen))["editor"];
    EXPECT_TRUE(editor["open"].get<bool>());
    EXPECT_EQ(editor["titleDraft"], "My level 1");
    EXPECT_EQ(editor["tool"], "Tile");
    EXPECT_EQ(editor["view"], keyboard["editor"]["view"]);
    EXPECT_EQ(editor["revision"], keyboard["editor"]["revision"]);
    EXPECT_EQ(editor["level"]["waypoints"].size(), 0u);

    for (const int tabs : {3, 40}) {
      SCOPED_TRACE(std::to_string(tabs) + " tabs");
      std::string keys = title;
      for (int i = 0; i < tabs; ++i) {
        keys += " key:Tab";
      }
      const Json focused = replaytest::Replay(replaytest::Settings("0", keys, screen));
      std::string on;
      for (const Json& entry : focused["ui"]) {
        if (entry["focused"].get<bool>()) {
          on = entry["name"];
        }
      }
      EXPECT_EQ(on.rfind("EditorKey", 0), 0u) << "the focus is on " << on;
    }
  }
}

}  // namespace
