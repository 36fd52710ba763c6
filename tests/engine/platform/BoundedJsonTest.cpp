// The depth-limited parser builds the same document as the library's own parser, for key-ordered and
// sorted objects alike, and refuses what is nested too deep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/BoundedJson.h"
#include "engine/platform/PlainJsonReader.h"

namespace {

// Every kind of value, containers inside containers, empty ones, a key that comes twice (it keeps its first
// place and takes its last value), and a list that is followed by many more keys of its object. Most are
// plain JSON (read by the fast reader); the ones with an escape, UTF-8 or a byte order mark go to the
// library's parser.
const char* const kDocuments[] = {
    R"({"b": 1, "a": [1, -2, 3.5, 1e3, 18446744073709551615, true, false, null, "text"],
        "c": {"x": {}, "y": [], "z": [[], [{}], [[1, 2], {"k": "v"}]]}, "a": "again", "d": 1, "e": 2, "f": 3,
        "g": {"dup": 1, "other": 2, "dup": 3}})",
    R"([{"id": "0_0", "at": [0, 0, 0]}, {"id": "1_0", "at": [1, 0, 0], "goal": true}, [], {}, 7])",
    // Numbers of every class, at and beyond the limits of the whole types.
    "[0, -0, 1.5, -2.5e-3, 1E+2, 7e0, 0.25, 18446744073709551615, 18446744073709551616, -9223372036854775808,"
    " -9223372036854775809, 123456789012345678901234567890, 999999999999999999, -999999999999999999,"
    " 1000000000000000000, -1000000000000000000, 9223372036854775807, 9223372036854775808, -0.0, 0e0]",
    "\t{ \"a\" :\r\n[ ] , \"b\":{} }\n ",
    R"("a lone string")",
    "42",
    "-7",
    "null",
    "{}",
    "[]",
    R"({"escaped": "a\"b\\c\n", "unicode": "\u00e9", "utf8": ")" "\xc3\xa9" R"("})",
    "\xEF\xBB\xBF{\"after a byte order mark\": 1}",
};

template <class Json>
void ExpectSameAsTheLibrary(const char* text) {
  SCOPED_TRACE(text);
  const auto parsed = engine::BoundedJson<Json>::Parse(text, 8);
  ASSERT_TRUE(parsed.has_value());
  const Json expected = Json::parse(text);
  EXPECT_EQ(*parsed, expected);
  EXPECT_EQ(parsed->dump(), expected.dump());  // the dump shows the order of the keys too
  // Equal numbers of different classes compare equal: the classes must match too.
  if (parsed->is_array()) {
    ASSERT_EQ(parsed->size(), expected.size());
    for (std::size_t i = 0; i < parsed->size(); ++i) {
      EXPECT_EQ((*parsed)[i].type(), expected[i].type()) << i;
    }
  }
}

TEST(BoundedJsonTest, BuildsWhatTheLibraryBuilds) {
  for (const char* text : kDocuments) {
    ExpectSameAsTheLibrary<nlohmann::ordered_json>(text);
    ExpectSameAsTheLibrary<nlohmann::json>(text);
  }
}

// The fast reader takes the plain documents itself and hands the library's own document builder what the
// library's parser would; it leaves everything else to that parser.
TEST(BoundedJsonTest, TheFastReaderReadsPlainJsonOnly) {
  for (const char* text : kDocuments) {
    SCOPED_TRACE(text);
    const std::string_view view(text);
    const bool plain = view.find('\\') == std::string_view::npos &&
                       std::all_of(view.begin(), view.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    nlohmann::ordered_json document;
    nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> builder(document);
    EXPECT_EQ(engine::PlainJsonReader<decltype(builder)>::Read(text, builder), plain);
    if (plain) {
      EXPECT_EQ(document.dump(), nlohmann::ordered_json::parse(text).dump());
    }
  }
  for (const char* text : {"", "[1,]", "[01]", "1e400", "{} x", "[\"a\x01\"]", "[1, 2"}) {
    nlohmann::ordered_json document;
    nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json> builder(document, false);
    EXPECT_FALSE(engine::PlainJsonReader<decltype(builder)>::Read(text, builder)) << text;
  }
}

// Names the calls it gets, and refuses every call of one kind.
struct RefusingBuilder {
  std::string refused;
  std::vector<std::string> calls;

  bool Take(const char* call) {
    calls.emplace_back(call);
    return call != refused;
  }
  bool null() { return Take("null"); }
  bool boolean(bool) { return Take("boolean"); }
  bool number_integer(std::int64_t) { return Take("number_integer"); }
  bool number_unsigned(std::uint64_t) { return Take("number_unsigned"); }
  bool number_float(double, const std::string&) { return Take("number_float"); }
  bool string(std::string&) { return Take("string"); }
  bool start_object(std::size_t) { return Take("start_object"); }
  bool key(std::string&) { return Take("key"); }
  bool end_object() { return Take("end_object"); }
  bool start_array(std::size_t) { return Take("start_array"); }
  bool end_array() { return Take("end_array"); }
};

// A builder's no ends the reading at once: the call it refused is the last one it gets.
TEST(BoundedJsonTest, TheFastReaderStopsWhereTheBuilderRefuses) {
  const struct {
    const char* text;
    const char* refused;
    std::vector<std::string> calls;
  } cases[] = {
      {R"([{"a": 1}, 2])", "start_object", {"start_array", "start_object"}},
      {R"({"a": [1], "b": 2})", "start_array", {"start_object", "key", "start_array"}},
      {R"({"a": 1, "b": 2})", "key", {"start_object", "key"}},
      {"[1, 2]", "number_unsigned", {"start_array", "number_unsigned"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " refusing " + c.refused);
    RefusingBuilder builder{c.refused, {}};
    EXPECT_FALSE(engine::PlainJsonReader<RefusingBuilder>::Read(c.text, builder));
    EXPECT_EQ(builder.calls, c.calls);
  }
}

// However deep a document nests, the fast reader's recursion stays bounded, even for a builder that takes
// any depth: it reads up to its own limit and leaves anything deeper to the full parser.
TEST(BoundedJsonTest, TheFastReaderBoundsItsOwnDepth) {
  using Builder = nlohmann::detail::json_sax_dom_parser<nlohmann::ordered_json>;
  constexpr int kLimit = engine::PlainJsonReader<Builder>::kMaxDepth;
  const struct {
    int depth;
    bool read;
  } cases[] = {{kLimit, true}, {kLimit + 1, false}, {1000000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    const std::string text = std::string(static_cast<std::size_t>(c.depth), '[') +
                             std::string(static_cast<std::size_t>(c.depth), ']');
    nlohmann::ordered_json document;
    Builder builder(document, false);
    EXPECT_EQ(engine::PlainJsonReader<Builder>::Read(text, builder), c.read);
  }
}

// Text that is not JSON gets the library's own message and byte offset, however far it looks plain.
TEST(BoundedJsonTest, BadTextGetsTheLibrarysReport) {
  const char* const texts[] = {"",        "[1,]",   R"({"a" 1})", "[01]",     "[1.]",      "-",
                               "[tru]",   "{} x",   "[1 2]",      R"({"a":})", "[\"a\x01\"]", "1e400",
                               "[1, 2",   R"({"a")", "[-]",        "{,}",      "]"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    engine::BoundedJson<nlohmann::ordered_json>::Failure failure;
    EXPECT_FALSE(engine::BoundedJson<nlohmann::ordered_json>::Parse(text, 8, &failure).has_value());
    try {
      const nlohmann::ordered_json accepted = nlohmann::ordered_json::parse(text);
      ADD_FAILURE() << "the library accepts it: " << accepted.dump();
    } catch (const nlohmann::json::parse_error& e) {
      EXPECT_EQ(failure.message, e.what());
      EXPECT_EQ(failure.byte, e.byte);
    } catch (const nlohmann::json::exception& e) {
      EXPECT_EQ(failure.message, e.what());
      EXPECT_EQ(failure.byte, 0u);
    }
  }
}

TEST(BoundedJsonTest, RefusesDeepNestingAndBadTextWithTheReason) {
  const struct {
    const char* text;
    int maxDepth;
    bool accepted;
    const char* message;
  } cases[] = {
      {"[[1]]", 2, true, ""},
      {"[[[1]]]", 2, false, "nested deeper than 2 levels"},
      {R"({"a": {"b": {}}})", 2, false, "nested deeper than 2 levels"},
      {"7", 0, true, ""},
      {"[]", 0, false, "nested deeper than 0 levels"},
      {R"({"a": [1, 2})", 8, false, "parse error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    engine::BoundedJson<nlohmann::ordered_json>::Failure failure;
    const auto parsed = engine::BoundedJson<nlohmann::ordered_json>::Parse(c.text, c.maxDepth, &failure);
    EXPECT_EQ(parsed.has_value(), c.accepted);
    if (!c.accepted) {
      EXPECT_NE(failure.message.find(c.message), std::string::npos) << failure.message;
    }
  }
}

}  // namespace
