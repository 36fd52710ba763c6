// The main menu title's colour sweep: each visible letter in turn wrapped in the highlight colour, spaces
// and the title's own markup skipped, then the plain title again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/GameTitleColorAnimator.h"

namespace {

using game::GameTitleColorAnimator;

// Records how a title's text changes while its colour animator runs, and compares the sequence and
// timing with expected markup. A sweep builds a one-scene runtime, steps it in 5 ms frames and
// stores an entry whenever the text differs from the last one. Entries own copies of their text,
// so they stay valid after the runtime is gone. Colour conversion is tested directly, without a
// runtime.
struct Shown {
  double at;
  std::string text;
};

// Every text the title shows, with the game time it appeared, over `seconds`.
std::vector<Shown> Sweep(const std::string& title, engine::Color colour, double seconds) {
  engine::Runtime runtime;
  engine::Text* text = nullptr;
  // The callback fills in the text pointer only when the scene is built, so the load must come
  // before the first read of it.
  runtime.scenes().Configure(1, [&](int, engine::Scene& scene) {
    engine::GameObject& object = scene.CreateGameObject("GameTitle");
    object.AddComponent<engine::RectTransform>();
    text = &object.AddComponent<engine::Text>(title);
    object.AddComponent<GameTitleColorAnimator>().colorAnimated = colour;
    return true;
  });
  runtime.scenes().LoadScene(0);
  // Seeding with the untouched title makes entry 0 the state before the sweep and gives the loop
  // something to compare with.
  std::vector<Shown> shown{{0.0, text->text()}};
  const double step = 1.0 / 200.0;
  while (engine::Time::timeAsDouble() < seconds) {
    runtime.Frame(step);
    if (text->text() != shown.back().text) {
      shown.push_back({engine::Time::timeAsDouble(), text->text()});
    }
  }
  return shown;
}

TEST(TitleColorTest, EachLetterIsHighlightedInTurnAndTheSpaceIsSkipped) {
  // Four seconds cover the whole sweep: letters at about 2.5, 2.575 and 2.65 s, then the plain
  // title at about 2.725 s.
  const auto shown = Sweep("AB C", {1.0f, 0.0f, 0.0f, 1.0f}, 4.0);
  const std::vector<std::string> texts = {"AB C", "<color=#FF0000>A</color>B C", "A<color=#FF0000>B</color> C",
                                          "AB <color=#FF0000>C</color>", "AB C"};
  ASSERT_EQ(shown.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(shown[i].text, texts[i]);
    // 2.5 s before the first letter, then 0.075 s per letter (each wait ends on the first frame past it).
    if (i == 1) {
      // The tolerance is one 5 ms frame plus a little for rounding.
      EXPECT_NEAR(shown[i].at, 2.5, 0.0051);
    } else if (i > 1) {
      EXPECT_NEAR(shown[i].at - shown[i - 1].at, 0.075, 0.0051) << i;
    }
  }
}

TEST(TitleColorTest, TheTitlesOwnMarkupStaysInPlaceAndOnlyItsLettersAreHighlighted) {
  const auto shown = Sweep("<b>Go</b> on", {0.0f, 1.0f, 0.0f, 1.0f}, 4.0);
  const std::vector<std::string> texts = {
      "<b>Go</b> on", "<b><color=#00FF00>G</color>o</b> on", "<b>G<color=#00FF00>o</color></b> on",
      "<b>Go</b> <color=#00FF00>o</color>n", "<b>Go</b> o<color=#00FF00>n</color>", "<b>Go</b> on"};
  ASSERT_EQ(shown.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(shown[i].text, texts[i]);
  }
}

TEST(TitleColorTest, AColourBecomesHashAndSixUpperCaseDigitsCutNotRounded) {
  struct Case {
    engine::Color colour;
    const char* hex;
  };
  // Half of 255 is 127.5, cut to 127 or 7F, and 0.999 gives 254.7, cut to FE. Values outside 0 to
  // 1 are clamped, so 2 becomes FF and -1 becomes 00, and alpha does not appear in the result.
  for (const Case& c : {Case{{1.0f, 0.5f, 0.0f, 1.0f}, "#FF7F00"}, Case{{0.0f, 0.0f, 0.0f, 0.0f}, "#000000"},
                        Case{{2.0f, -1.0f, 0.999f, 0.5f}, "#FF00FE"}, Case{{1.0f, 0.80784315f, 0.0f, 1.0f}, "#FFCE00"}}) {
    EXPECT_EQ(GameTitleColorAnimator::ColorToHex(GameTitleColorAnimator::ToBytes(c.colour)), c.hex);
  }
}

TEST(TitleColorTest, ALetterBeyondTheBasicPlaneIsHighlightedWholeNeverSplit) {
  const auto shown = Sweep("A\xF0\x9F\x90\x89", {1.0f, 0.0f, 0.0f, 1.0f}, 4.0);
  // The four bytes after the A form one UTF-8 character, so there are four states: plain, A, that
  // character, plain. Stepping byte by byte would produce more.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[2].text, "A<color=#FF0000>\xF0\x9F\x90\x89</color>");
}

}  // namespace
