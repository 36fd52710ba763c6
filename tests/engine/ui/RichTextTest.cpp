// How rich-text markup becomes styled runs: colour, bold, italic and size tags, nesting, and markup that
// is shown as typed because it is malformed or unknown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

// Red, green and blue all differ here, and none of them equals a channel of the tag colours, so a
// run that took the wrong colour or mixed up its channels cannot compare equal by chance.
const Color kBase{0.2f, 0.4f, 0.6f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

TextRun Plain(std::string text) {
  // The last field is the size, and 0 means that no size tag applies, against the 30 that the size
  // case expects.
  return TextRun{std::move(text), kBase, false, false, 0};
}
TextRun Colored(std::string text, Color color) {
  return TextRun{std::move(text), color, false, false, 0};
}

struct ParseCase {
  const char* name;
  const char* markup;
  std::vector<TextRun> runs;
};

TEST(RichTextTest, MarkupBecomesStyledRuns) {
  // Two rules show only in the expected runs. Neighbouring text of the same style ends up in one
  // run, so "a", an empty colour pair and "b" give a single "ab". A tag without effect stays in
  // the text: in the crossed case the i pair matches around x, which leaves both b tags as literal
  // characters, one before the italic run and one inside it.
  const ParseCase cases[] = {
      {"plain text", "Hello", {Plain("Hello")}},
      {"empty", "", {}},
      {"one colour in the middle", "A<color=#FF0000>B</color>C", {Plain("A"), Colored("B", kRed), Plain("C")}},
      {"lower-case hex and alpha", "<color=#00ff0080>x</color>", {Colored("x", Color{0.0f, 1.0f, 0.0f, 128.0f / 255})}},
      {"named colour", "<color=red>x</color>", {Colored("x", kRed)}},
      {"nested colours restore the outer one",
       "<color=#00FF00>a<color=#0000FF>b</color>c</color>",
       {Colored("a", kGreen), Colored("b", kBlue), Colored("c", kGreen)}},
      {"bold and italic",
       "<b>A</b> <i>B</i>",
       {TextRun{"A", kBase, true, false, 0}, Plain(" "), TextRun{"B", kBase, false, true, 0}}},
      {"colour inside bold",
       "<b>x<color=#FF0000>y</color></b>",
       {TextRun{"x", kBase, true, false, 0}, TextRun{"y", kRed, true, false, 0}}},
      {"size", "<size=30>big</size>", {TextRun{"big", kBase, false, false, 30}}},
      {"empty tag pair adds no run", "a<color=#FF0000></color>b", {Plain("ab")}},
      {"line break kept inside a run", "one\n<color=#FF0000>two</color>", {Plain("one\n"), Colored("two", kRed)}},
      // Shown as typed:
      {"bad hex digit", "<color=#GG0000>x</color>", {Plain("<color=#GG0000>x</color>")}},
      {"short hex", "<color=#F00>x</color>", {Plain("<color=#F00>x</color>")}},
      {"unknown colour name", "<color=sky>x</color>", {Plain("<color=sky>x</color>")}},
      {"never closed", "<color=#FF0000>x", {Plain("<color=#FF0000>x")}},
      {"closing without opening", "x</color>y", {Plain("x</color>y")}},
      {"crossed tags: only the inner pair counts",
       "<b><i>x</b></i>",
       {Plain("<b>"), TextRun{"x</b>", kBase, false, true, 0}}},
      {"unknown tag", "<u>x</u>", {Plain("<u>x</u>")}},
      {"line-break tag is the game's to replace", "line<br>two", {Plain("line<br>two")}},
      {"angle brackets as comparisons", "1 < 2 > 0", {Plain("1 < 2 > 0")}},
      {"a stray '<' before a real tag", "a < <color=#FF0000>b</color>", {Plain("a < "), Colored("b", kRed)}},
      {"unterminated tag", "<color=#FF0000", {Plain("<color=#FF0000")}},
      {"zero size", "<size=0>x</size>", {Plain("<size=0>x</size>")}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The vector starts with a run in it, so a Parse that appended to its output instead of
    // replacing it would fail every case, the empty one included.
    std::vector<TextRun> runs{Plain("left over from before")};
    RichText::Parse(c.markup, kBase, runs);
    EXPECT_EQ(runs, c.runs);
  }
}

TEST(RichTextTest, StripTagsKeepsWhatIsShown) {
  // Text on both sides of a removed tag joins without a gap, so M and arches become Marches. The
  // unknown u tag stays, just as Parse shows it.
  EXPECT_EQ(RichText::StripTags("<b>Bracken</b> <color=#FF0000>M</color>arches <u>!</u>"), "Bracken Marches <u>!</u>");
}

// A title animation rewrites the text every few frames; the runs follow the latest text and colour.
TEST(RichTextTest, TextRebuildsItsRunsWhenTextOrColourChange) {
  engine::Text text("AB");
  text.color = kBase;
  ASSERT_EQ(text.runs(), std::vector<TextRun>{Plain("AB")});

  text.SetText("<color=#FF0000>A</color>B");
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{Colored("A", kRed), Plain("B")}));

  // Colour is a plain field with no setter to announce the change, so runs() itself has to notice
  // it. A keeps the red of its tag and only the untagged B follows.
  text.color = kGreen;
  EXPECT_EQ(text.runs(), (std::vector<TextRun>{Colored("A", kRed), Colored("B", kGreen)}));

  // The switch is a plain field too. With it off, the whole markup becomes one literal run in the
  // current colour.
  text.supportRichText = false;
  EXPECT_EQ(text.runs(), std::vector<TextRun>{Colored("<color=#FF0000>A</color>B", kGreen)});
}

}  // namespace
