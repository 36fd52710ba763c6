// The records file: bests kept across runs, only ever improved, and a damaged file set aside without
// stopping the game or touching anything else.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "game/persistence/Records.h"
#include "tests/engine/platform/TempDirectory.h"

namespace game {
namespace {

using engine::testing::EntriesStartingWith;
using engine::testing::WriteFileText;

// Runs the records store against a real file in a temporary directory and checks which offers
// reach the disk, what a new run reads back, and what happens when the file or its directory
// cannot be used. The store is one shared instance, so the fixture makes it forget before and
// after each test, and Reopened does so mid-test to have the file read again. Damage tests put the
// bad file in place first, then reopen the store, then query it and offer a new best.
class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetDataDirectory(dir.path());
    Records::Forget();
  }
  void TearDown() override {
    Records::Forget();
    engine::Application::SetDataDirectory(previous);
  }
  // The store as a new run of the game finds it.
  Records& Reopened() {
    Records::Forget();
    return Records::Instance();
  }
  // Built from the temporary directory, not from the application's current setting, so it does not
  // follow a test that points the application elsewhere.
  std::filesystem::path file() const { return dir / std::string(Records::kFileName); }

  // Read while the fixture is constructed, before SetUp changes the setting, so TearDown can put
  // the old directory back.
  std::filesystem::path previous = engine::Application::dataDirectory();
  engine::testing::TempDirectory dir;
};

TEST_F(RecordsTest, ABestIsKeptAcrossRunsAndOnlyEverImproves) {
  struct Case {
    const char* name;
    std::vector<int> offers;
    int best;
    // Empty for a first offer, otherwise the best held before it, even when the offer loses: 9,
    // 12, 6 finds nothing, then 9, then 9 again because 12 changed nothing.
    std::vector<std::optional<int>> before;  // what each offer found
  };
  const Case cases[] = {
      {"first clear", {7}, 7, {std::nullopt}},
      {"a better clear", {7, 5}, 5, {std::nullopt, 7}},
      {"a worse clear", {5, 9}, 5, {std::nullopt, 5}},
      {"the same count", {5, 5}, 5, {std::nullopt, 5}},
      {"worse, then better", {9, 12, 6}, 6, {std::nullopt, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one level name, so file and loaded instance both have to go, or one case's
    // best would meet the next case's first offer.
    std::filesystem::remove(file());
    Records::Forget();
    for (std::size_t i = 0; i < c.offers.size(); ++i) {
      // Each clear in a run of its own: what the file holds is what counts.
      EXPECT_EQ(Reopened().Offer("04-sliding-bridge", c.offers[i]), c.before[i]) << "offer " << i;
    }
    EXPECT_EQ(Reopened().Best("04-sliding-bridge"), c.best);
    EXPECT_EQ(Records::Instance().Best("05-turning-guard"), std::nullopt);
  }
}

TEST_F(RecordsTest, OnlyABetterBestIsWrittenAndItIsFlushedToTheDisk) {
  // The flushes are what the browser's storage copies to IndexedDB after.
  Records& records = Records::Instance();
  const std::uint64_t before = engine::AtomicFile::SyncCount();
  records.Offer("01-first-steps", 6);
  const std::uint64_t afterFirst = engine::AtomicFile::SyncCount();
  EXPECT_GT(afterFirst, before);
  const auto written = std::filesystem::last_write_time(file());
  records.Offer("01-first-steps", 6);
  records.Offer("01-first-steps", 9);
  // An equal count and a worse one must both leave the file alone: the sync count would reveal a
  // flush, the modification time a write made without one.
  EXPECT_EQ(engine::AtomicFile::SyncCount(), afterFirst);
  EXPECT_EQ(std::filesystem::last_write_time(file()), written);
}

TEST_F(RecordsTest, LevelsTheGameDoesNotHaveAreKeptAsTheyAre) {
  WriteFileText(file(), R"({"version": 2, "levels": {"99-from-elsewhere": {"best": 11, "stars": 3},
                            "01-first-steps": {"best": 6}}})");
  engine::LogCapture log;
  Records& records = Reopened();
  // Neither the unknown level, its extra field nor the version number counts as damage.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(records.Best("01-first-steps"), 6);
  records.Offer("01-first-steps", 5);
  const auto written = Records::Parse(engine::testing::ReadFileText(file()));
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, (Records::Bests{{"01-first-steps", 5}, {"99-from-elsewhere", 11}}));
}

TEST_F(RecordsTest, ADamagedFileIsSetAsideReportedAndReplacedByTheNextBest) {
  // Every cut of a good file short of its closing brace, then damage of every other kind.
  const std::string good = Records::ToJson({{"01-first-steps", 5}, {"02-the-guard", 8}});
  std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> cases;
  // Length 0 gives an empty file. Stopping at the last brace leaves out cuts that would lose only
  // trailing whitespace and still parse.
  for (std::size_t length = 0; length < good.rfind('}'); ++length) {
    cases.emplace_back("the first " + std::to_string(length) + " bytes of a good file",
                       [text = good.substr(0, length)](const auto& p) { WriteFileText(p, text); });
  }
  // 4294967301 is 2^32 + 5, which would pass as a best of 5 if cut to 32 bits. The last text needs
  // its explicit length of 15, or the string would end at the embedded zero byte.
  const std::string texts[] = {
      "not json at all",
      "[]",
      "{}",
      "5",
      R"({"levels": []})",
      R"({"levels": null})",
      R"({"levels": {"01-first-steps": 5}})",
      R"({"levels": {"01-first-steps": {}}})",
      R"({"levels": {"01-first-steps": {"best": 0}}})",
      R"({"levels": {"01-first-steps": {"best": -3}}})",
      R"({"levels": {"01-first-steps": {"best": 2.5}}})",
      R"({"levels": {"01-first-steps": {"best": "5"}}})",
      R"({"levels": {"01-first-steps": {"best": null}}})",
      R"({"levels": {"01-first-steps": {"best": 4294967301}}})",
      R"({"levels": {"": {"best": 3}}})",
      R"({"levels": {"01-first-steps": {"best": 3, "more": [[[[1]]]]}}})",
      "{\"levels\": {\"01-first-steps\xff\": {\"best\": 3}}}",
      std::string("{\"levels\": {\0}}", 15),
  };
  for (const std::string& text : texts) {
    cases.emplace_back(text, [text](const auto& p) { WriteFileText(p, text); });
  }
  cases.emplace_back("a directory", [](const auto& p) { std::filesystem::create_directories(p / "inside"); });
  // The padding alone is as long as the limit, so the whole file exceeds it although its JSON is
  // well formed.
  cases.emplace_back("a file far too large", [](const auto& p) {
    WriteFileText(p, R"({"levels": {"01-first-steps": {"best": 3}}, "pad": ")" +
                         std::string(Records::kMaxFileBytes, 'x') + "\"}");
  });

  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    // Clearing the whole directory also removes the file set aside by the previous case, so the
    // count of one below belongs to this case.
    std::filesystem::remove_all(dir.path());
    std::filesystem::create_directories(dir.path());
    make(file());
    // Capturing starts before the store is reopened, because the damage is reported while the file
    // is being loaded.
    engine::LogCapture log;
    Records& records = Reopened();
    EXPECT_TRUE(log.ContainsSubstring("The records file " + file().string() + " cannot be used"));
    EXPECT_EQ(records.Best("01-first-steps"), std::nullopt);
    // Kept for examination beside the new file.
    EXPECT_EQ(EntriesStartingWith(dir.path(), "records.json.corrupt-").size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(records.Offer("01-first-steps", 4), std::nullopt);
    EXPECT_EQ(Reopened().Best("01-first-steps"), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  }
}

TEST_F(RecordsTest, ABestThatCannotBeWrittenIsReportedAndKeptForTheRun) {
  // The data directory's place is taken by a file: nothing can be written under it.
  const std::filesystem::path blocked = dir / "blocked";
  WriteFileText(blocked, "");
  engine::Application::SetDataDirectory(blocked);
  engine::LogCapture log;
  Records& records = Reopened();
  EXPECT_EQ(records.Offer("01-first-steps", 4), std::nullopt);
  EXPECT_TRUE(log.ContainsSubstring("Couldn't write the records file"));
  // Asked of the same instance on purpose: the best lives only in memory here, and reopening would
  // lose it.
  EXPECT_EQ(records.Best("01-first-steps"), 4);
}

}  // namespace
}  // namespace game
