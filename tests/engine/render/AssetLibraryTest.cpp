// Named asset libraries: the placeholder for unknown names, reported once each; replacement and clearing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/AssetLibrary.h"
#include "engine/render/SpriteLibrary.h"

namespace {

using engine::AssetLibrary;
using engine::LogCapture;
using engine::LogLevel;

// Checks how a library maps names to indices and values, with plain ints standing in for real
// assets. Register hands out an index, Resolve turns a name into an index or the placeholder, and
// at() reads the value behind it. LogCapture counts the warnings that unknown names cause. The
// last test looks at the shared sprite library instead.
TEST(AssetLibraryTest, UnknownNamesDrawThePlaceholderAndAreReportedOnceEach) {
  AssetLibrary<int> library("widget", -1);
  const int known = library.Register("known", 7);
  LogCapture log;
  EXPECT_EQ(library.Resolve("known"), known);
  EXPECT_EQ(library.Resolve("missing"), AssetLibrary<int>::kFallback);
  EXPECT_EQ(library.Resolve("missing"), AssetLibrary<int>::kFallback);
  EXPECT_EQ(library.Resolve("other"), AssetLibrary<int>::kFallback);
  EXPECT_EQ(library.at(AssetLibrary<int>::kFallback), -1);
  // Three lookups failed, but "missing" was asked for twice, so two names give two warnings.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown widget \"missing\": drawing a placeholder"));
  // IndexOf and Find report an unknown name instead of falling back. This -1 means "not found" and
  // has nothing to do with the placeholder's value.
  EXPECT_EQ(library.IndexOf("missing"), -1);
  EXPECT_EQ(library.Find("missing"), nullptr);
}

TEST(AssetLibraryTest, ReplacingKeepsTheIndexAndChangesTheRevision) {
  AssetLibrary<int> library("widget", 0);
  const int index = library.Register("a", 1);
  const auto revision = library.revisionAt(index);
  EXPECT_EQ(library.Register("a", 2), index);
  EXPECT_EQ(library.at(index), 2);
  // Code that holds on to an index can tell from the revision that the content behind it changed.
  EXPECT_NE(library.revisionAt(index), revision);
  // The placeholder takes one entry and "a" the other; replacing "a" added none.
  EXPECT_EQ(library.size(), 2);
}

TEST(AssetLibraryTest, ClearingForgetsGameAssetsButKeepsBuiltInsAndReportsAgain) {
  AssetLibrary<int> library("widget", 0);
  library.Register("builtin", 1);
  library.KeepAsBuiltIn();
  library.Register("game", 2);
  {
    // The first warning goes to a capture of its own, so the count at the end covers only what is
    // reported after Clear().
    LogCapture log;
    library.Resolve("gone");
  }
  library.Clear();
  EXPECT_TRUE(library.Contains("builtin"));
  EXPECT_FALSE(library.Contains("game"));
  // The placeholder and "builtin" still hold indices 0 and 1, so the next registration gets 2
  // again.
  EXPECT_EQ(library.Register("game", 3), 2);
  LogCapture log;
  library.Resolve("gone");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(AssetLibraryTest, SpriteLibraryAlwaysHasThePlatformSprites) {
  auto& sprites = engine::SpriteLibrary::Get();
  for (const char* name : {engine::SpriteLibrary::kParticle, engine::SpriteLibrary::kGlow}) {
    const engine::Sprite* sprite = sprites.Find(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_FALSE(sprite->image.empty());
    // Soft edges: the middle is lit, the corner is clear.
    EXPECT_GT(sprite->image.pixel(sprite->image.width() / 2, sprite->image.height() / 2)[3], 100);
    EXPECT_EQ(sprite->image.pixel(0, 0)[3], 0);
  }
}

}  // namespace
