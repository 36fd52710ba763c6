// The depth-limited parser builds the same document as the library's own parser, for key-ordered and
// sorted objects alike, and refuses what is nested too deep.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/BoundedJson.h"

namespace {

// Every kind of value, containers inside containers, empty ones, a key that comes twice (it keeps its first
// place and takes its last value), and a list that is followed by many more keys of its object.
const char* const kDocuments[] = {
    R"({"b": 1, "a": [1, -2, 3.5, 1e3, 18446744073709551615, true, false, null, "text", "\u00e9"],
        "c": {"x": {}, "y": [], "z": [[], [{}], [[1, 2], {"k": "v"}]]}, "a": "again", "d": 1, "e": 2, "f": 3,
        "g": {"dup": 1, "other": 2, "dup": 3}})",
    R"([{"id": "0_0", "at": [0, 0, 0]}, {"id": "1_0", "at": [1, 0, 0], "goal": true}, [], {}, 7])",
    R"("a lone string")",
    "42",
    "null",
    "{}",
    "[]",
};

template <class Json>
void ExpectSameAsTheLibrary(const char* text) {
  SCOPED_TRACE(text);
  const auto parsed = engine::BoundedJson<Json>::Parse(text, 8);
  ASSERT_TRUE(parsed.has_value());
  const Json expected = Json::parse(text);
  EXPECT_EQ(*parsed, expected);
  EXPECT_EQ(parsed->dump(), expected.dump());  // the dump shows the order of the keys too
}

TEST(BoundedJsonTest, BuildsWhatTheLibraryBuilds) {
  for (const char* text : kDocuments) {
    ExpectSameAsTheLibrary<nlohmann::ordered_json>(text);
    ExpectSameAsTheLibrary<nlohmann::json>(text);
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
