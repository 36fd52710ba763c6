// The level's title typed on the editor's letter keyboard by screen taps, in landscape and portrait: words
// start with a capital, Done makes it an edit that undo takes back, Cancel and the back key leave the title
// as it was (and the back key leaves the editor open).
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/ReplayTestSupport.h"

namespace {

using replaytest::CentreOf;
using replaytest::Json;

TEST(EditorTitleReplayTest, TheTitleIsTypedOnTheKeyboardAndDoneOrLeftAsItWas) {
  for (const tools::ReplayScreen screen : {tools::ReplayScreen{1280, 720}, tools::ReplayScreen{720, 1280}}) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    const std::string create = CentreOf(replaytest::Replay(replaytest::Settings("0", "", screen)), "CreateButton");
    const Json opened = replaytest::Replay(replaytest::Settings("0", create, screen));
    const std::string title = std::string(create).append(" ").append(CentreOf(opened, "EditorTitleButton"));
    const Json keyboard = replaytest::Replay(replaytest::Settings("0", title, screen));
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

}  // namespace
