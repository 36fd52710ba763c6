// What a level tells the player as it ends: before the restart after a death, which enemy killed the hero
// and how; at a clear, the taps the player used against par, the level's shortest known solution.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/ReplayTestSupport.h"

namespace {

using replaytest::Json;

std::string TextOf(const Json& report, const std::string& name) {
  const auto entry = replaytest::Ui(report, name);
  return entry && entry->contains("text") ? (*entry)["text"].get<std::string>() : "";
}

Json Played(const std::string& level, const std::string& taps) {
  tools::ReplaySettings settings = replaytest::Settings(level, "");
  settings.taps = tools::ReplayRunner::ParseTaps(taps).value();
  return replaytest::Replay(settings);
}

TEST(LevelFeedbackReplayTest, ADeathNamesTheEnemyThatKilledTheHeroAndHow) {
  const std::string fixtures = std::string(BM_FIXTURES_DIR) + "/levels/";
  struct Case {
    std::string level;
    std::string taps;
    std::string words;
  };
  const Case cases[] = {
      {fixtures + "fatal-step.json", "0,1 0,2", "Your Knight was struck down by the enemy Knight's sword from the next tile."},
      {fixtures + "dagger-death.json", "0,1",
       "Your Thief was struck down by the enemy Thief's thrown dagger from two tiles away."},
      {fixtures + "dagger-death.json", "0,1 0,2", "Your Thief was struck down by the enemy Thief's thrown dagger from two tiles away."},
  };
  for (const Case& c : cases) {
    const Json report = Played(c.level, c.taps);
    EXPECT_EQ(report["result"], "dead") << c.level << " " << c.taps;
    EXPECT_EQ(TextOf(report, "DeathNoticeText"), c.words) << c.level << " " << c.taps;
  }
  // While the hero lives nothing is said.
  EXPECT_FALSE(replaytest::Ui(Played(fixtures + "dagger-death.json", ""), "DeathNoticeText").has_value());
}

TEST(LevelFeedbackReplayTest, AClearShowsTheTapsUsedAgainstPar) {
  struct Case {
    std::string taps;
    std::string line;
  };
  const Case cases[] = {
      {"0,1 -1,1 -1,3 0,3 0,4", "Taps: 5, <color=#FFCE00>at par!</color>"},
      // One step more along the detour; a tap on a tile out of reach changes nothing and does not count.
      {"0,1 -1,1 -1,2 -1,3 0,3 0,4", "Taps: 6 (par 5)"},
      {"0,1 5,5 -1,1 -1,3 0,3 0,4", "Taps: 5, <color=#FFCE00>at par!</color>"},
  };
  for (const Case& c : cases) {
    const Json report = Played("1", c.taps);
    EXPECT_EQ(report["result"], "cleared") << c.taps;
    EXPECT_EQ(TextOf(report, "Taps"), c.line) << c.taps;
  }
}

}  // namespace
