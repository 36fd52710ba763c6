// Every log line is valid UTF-8, whatever bytes a message quotes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace {

using engine::Utf8;

// Feeds byte strings through Utf8::Sanitized and Utf8::IsValid from a table, then checks that an
// error logged with garbled bytes is stored already repaired. In these cases each rejected byte
// becomes its own U+FFFD, so the three bytes of the surrogate give three marks, not one.
TEST(Utf8Test, InvalidBytesAreReplacedAndValidTextIsKept) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"plain ASCII", "Couldn't write", "Couldn't write"},
      {"two, three and four byte forms", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB2"},
      {"a lone 0xFF in a path", "/data/\xFF/x", "/data/" + r + "/x"},
      {"a continuation byte alone", "a\x80" "b", "a" + r + "b"},
      {"a sequence cut by the end", "a\xE2\x82", "a" + r + r},
      {"an overlong slash", "\xC0\xAF", r + r},
      {"an overlong three-byte form", "\xE0\x80\xAF", r + r + r},
      {"a surrogate", "\xED\xA0\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"a NUL byte is valid", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Utf8::Sanitized(c.in), c.out);
    // The expected text doubles as the verdict: a row that comes out unchanged must be valid, and
    // a row that changes must not be.
    EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out);
    EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitized(c.in)));
  }
}

TEST(Utf8Test, LogLinesQuotingGarbledBytesAreValidUtf8) {
  engine::Log::SetStderrEnabled(false);
  engine::LogCapture log;
  engine::Log::Error("The save file does not hold a valid record: last read: '\xFF\xFE'");
  // Turned back on before the first ASSERT, which would leave the test early and keep stderr off
  // for later tests.
  engine::Log::SetStderrEnabled(true);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_TRUE(Utf8::IsValid(log.entries()[0].text));
  EXPECT_EQ(log.entries()[0].text,
            "The save file does not hold a valid record: last read: '\xEF\xBF\xBD\xEF\xBF\xBD'");
}

}  // namespace
