// The solve command's output and exit codes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/solver/SolveCommand.h"

namespace {

// What one run of the command leaves behind. The two streams are kept apart because the JSON tests
// parse `out` whole, so any other text mixed into it would make the parse throw.
struct Outcome {
  int code = 0;
  std::string out;
  std::string err;
};

// Runs the command in this process with one search thread and logging to stderr switched off
// meanwhile. `level` may be a file path or a campaign index, and empty `taps` search from the
// level's own start.
Outcome Solve(const std::string& level, const std::string& taps, bool json, int maxTaps = 60) {
  tools::SolveOptions options;
  options.level = level;
  options.contentDir = game::Campaign::DefaultContentDir();
  options.taps = taps;
  options.json = json;
  options.maxTaps = maxTaps;
  options.threads = 1;
  std::ostringstream out;
  std::ostringstream err;
  engine::Log::SetStderrEnabled(false);
  const int code = tools::SolveCommand::Run(options, out, err);
  engine::Log::SetStderrEnabled(true);
  return Outcome{code, out.str(), err.str()};
}

std::string Fixture(const std::string& name) {
  return std::string(BM_FIXTURES_DIR) + "/levels/solver/" + name;
}

TEST(SolveCommandTest, JsonGivesTheResultTheTapsTheirCountStatesAndTime) {
  const Outcome solved = Solve(Fixture("corridor.json"), "", true);
  EXPECT_EQ(solved.code, 0) << solved.err;
  const auto json = nlohmann::json::parse(solved.out);
  EXPECT_EQ(json["result"], "solved");
  // Compared as parsed values, so spacing in the output does not matter but the order of the taps
  // does.
  EXPECT_EQ(json["taps"], nlohmann::json::parse("[[0, 2], [2, 2]]"));
  EXPECT_EQ(json["length"], 2);
  EXPECT_GT(json["states"].get<int>(), 1);
  EXPECT_GE(json["seconds"].get<double>(), 0.0);

  struct Case {
    const char* level;
    const char* taps;
    int maxTaps;
    const char* result;
    int code;
  };
  // The corridor needs two taps, so a limit of 1 makes it unsolvable, while playing both
  // beforehand leaves nothing to search and still exits with 0.
  const Case cases[] = {
      {"unsolvable.json", "", 60, "unsolvable", 1},
      {"corridor.json", "", 1, "unsolvable", 1},
      {"corridor.json", "0,2 2,2", 60, "cleared already", 0},
      {"dead-end.json", "0,1 2,1", 60, "hero dead", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " after \"" + c.taps + "\"");
    const Outcome run = Solve(Fixture(c.level), c.taps, true, c.maxTaps);
    EXPECT_EQ(run.code, c.code) << run.err;
    const auto result = nlohmann::json::parse(run.out);
    EXPECT_EQ(result["result"], c.result);
    // The taps handed in are not counted: even the corridor cleared by two of them reports length
    // 0.
    EXPECT_EQ(result["length"], 0);
    EXPECT_TRUE(result["taps"].empty());
  }
}

TEST(SolveCommandTest, TextNamesTheTapsAsReplayTakesThem) {
  const Outcome run = Solve(Fixture("lever.json"), "", false);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("solved in 2 taps: 0,0 3,0"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("states: "), std::string::npos) << run.out;
  // A limit other than the default 60 shows that the message names the limit of this run.
  const Outcome none = Solve(Fixture("unsolvable.json"), "", false, 5);
  EXPECT_NE(none.out.find("unsolvable: no sequence of at most 5 taps clears the level"), std::string::npos)
      << none.out;
}

TEST(SolveCommandTest, BadArgumentsAreRefusedWithTheReason) {
  const Outcome taps = Solve(Fixture("corridor.json"), "0;2", true);
  // Code 2 marks refused arguments, apart from the 1 of a search that ends without a solution.
  EXPECT_EQ(taps.code, 2);
  EXPECT_NE(taps.err.find("--taps \"0;2\""), std::string::npos) << taps.err;
  // 1e7 reads as a number but is ten times the largest coordinate allowed, so the range is the
  // reason given.
  const Outcome far = Solve(Fixture("corridor.json"), "0,1e7", true);
  EXPECT_EQ(far.code, 2);
  EXPECT_NE(far.err.find("(each from -1000000 to 1000000)"), std::string::npos) << far.err;
  const Outcome level = Solve("99", "", true);
  EXPECT_EQ(level.code, 2);
  EXPECT_NE(level.err.find("level 99 is not in the campaign"), std::string::npos) << level.err;
  const Outcome missing = Solve(Fixture("no-such-level.json"), "", true);
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.err.find("no-such-level.json: not a level file or campaign index"), std::string::npos)
      << missing.err;
}

}  // namespace
