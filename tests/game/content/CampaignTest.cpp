// The campaign list and the content errors it reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/content/Campaign.h"
#include "game/content/JsonFile.h"

namespace {

namespace fs = std::filesystem;

// Writes small content folders to disk and checks what Campaign::Load makes of them: a campaign,
// or no value and a list of errors. SetUp gives a test its own empty folder, Write fills it and
// TearDown deletes it. A good load is judged by scene numbers, a failed one by the path and
// message of its errors. The syntax test parses text directly and needs no files.
class CampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bm-campaign-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that ended before TearDown may have left this folder behind, and its old files would
    // otherwise mix with the new ones.
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
  }
  void TearDown() override { fs::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it. A stream creates files but no folders, which is why SetUp makes "levels".
  void Write(const fs::path& relative, const std::string& text) { std::ofstream(dir / relative) << text; }

  fs::path dir;
};

TEST_F(CampaignTest, ListsLevelsInPlayingOrderAfterTheMenu) {
  Write("levels/a.json", "{}");
  Write("levels/b.json", "{}");
  // b is listed before a, so neither the alphabet nor the order of writing can pass for the order
  // of the list.
  Write("campaign.json", R"({"levels": ["levels/b.json", "levels/a.json"]})");
  game::ContentErrors errors;
  auto campaign = game::Campaign::Load(dir, errors);
  ASSERT_TRUE(campaign.has_value()) << errors.ToString();
  // Scene 0 is the menu and the two levels are 1 and 2. LevelFile answers numbers outside the
  // levels, here 0 and 3, with an empty path.
  EXPECT_EQ(campaign->sceneCount(), 3);
  EXPECT_EQ(campaign->LevelFile(1).filename(), "b.json");
  EXPECT_EQ(campaign->LevelFile(2).filename(), "a.json");
  EXPECT_TRUE(campaign->LevelFile(0).empty());
  EXPECT_TRUE(campaign->LevelFile(3).empty());
}

TEST_F(CampaignTest, ReportsEachBrokenEntryWithItsPath) {
  Write("levels/a.json", "{}");
  // Entry 0 is good and still counts, so the broken entries are reported at indexes 1 to 3. One
  // bad entry must not hide the next.
  Write("campaign.json", R"({"levels": ["levels/a.json", 7, "../outside.json", "levels/missing.json"], "extra": 1})");
  game::ContentErrors errors;
  EXPECT_FALSE(game::Campaign::Load(dir, errors).has_value());
  const std::string text = errors.ToString();
  EXPECT_NE(text.find("$.extra: unknown key"), std::string::npos) << text;
  EXPECT_NE(text.find("$.levels[1]: must be a level file name"), std::string::npos) << text;
  EXPECT_NE(text.find("$.levels[2]: must name a file inside the content folder"), std::string::npos) << text;
  EXPECT_NE(text.find("$.levels[3]: level file"), std::string::npos) << text;
}

TEST_F(CampaignTest, ACampaignWithoutLevelsIsAMistake) {
  Write("campaign.json", R"({"levels": []})");
  game::ContentErrors errors;
  EXPECT_FALSE(game::Campaign::Load(dir, errors).has_value());
  // Stops the test when the list is empty, since the lines below index into it.
  ASSERT_EQ(errors.all().size(), 1u) << errors.ToString();
  EXPECT_EQ(errors.all()[0].jsonPath, "$.levels");
  EXPECT_EQ(errors.all()[0].message, "lists no levels: a campaign needs at least one");
}

TEST_F(CampaignTest, SyntaxErrorsNameTheLineAndColumn) {
  game::ContentErrors errors;
  // Columns count from 1: two spaces, "levels" in columns 3 to 10, the colon in 11, a space, the
  // bracket in 13, and the misplaced comma in 14.
  EXPECT_FALSE(game::JsonFile::Parse("{\n  \"levels\": [,]\n}", "campaign.json", errors).has_value());
  ASSERT_EQ(errors.all().size(), 1u);
  EXPECT_NE(errors.all()[0].message.find("line 2, column 14"), std::string::npos) << errors.ToString();
}

// Content files come from level designers and mods: no number or nesting in them may stop the game.
TEST_F(CampaignTest, HostileNumbersAndNestingAreErrorsNotCrashes) {
  // A reader that calls itself once per bracket would go 100,000 calls deep here, enough to
  // exhaust a usual stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  };
  // 1e400 lies beyond the largest double, about 1.8e308. The name of 5000 characters is longer
  // than common file systems accept, and must still come out as a plain missing file.
  const Case cases[] = {
      {"a number too large for a double", R"({"levels": ["levels/a.json"], "title": 1e400})", "number overflow"},
      {"a deeply nested value", "{\"levels\": " + deep + "}", "nested deeper than 8 levels"},
      {"a deeply nested document", deep, "nested deeper than 8 levels"},
      {"a file name too long for the system", "{\"levels\": [\"" + std::string(5000, 'a') + "\"]}",
       "does not exist"},
  };
  Write("levels/a.json", "{}");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write("campaign.json", c.text);
    game::ContentErrors errors;
    EXPECT_FALSE(game::Campaign::Load(dir, errors).has_value());
    ASSERT_EQ(errors.all().size(), 1u) << errors.ToString();
    EXPECT_NE(errors.all()[0].message.find(c.message), std::string::npos) << errors.ToString();
    // The JSON library starts its exception texts with this prefix; a designer should read the
    // message without it.
    EXPECT_EQ(errors.all()[0].message.find("[json.exception"), std::string::npos) << errors.ToString();
  }
}

}  // namespace
