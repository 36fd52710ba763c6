// The commands as a level designer runs them: the JSON report of a fixture level, the frame-step option,
// the ranges of values, and every command's exit codes and messages for broken levels and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/ReplayRunner.h"

namespace {

namespace fs = std::filesystem;
// BM_FIXTURES_DIR is a string literal set by the build; holding it as a std::string lets the tests
// join file names to it with +.
const std::string kFixtures = BM_FIXTURES_DIR;

// The outcome of one command. exitCode stays -1 when the command could not be started or did not
// exit normally, a value that matches none of the codes the tests expect.
struct Result {
  int exitCode = -1;
  std::string out;
};

// Runs the game's executable with the arguments (paths from the build, no outside input) and collects
// stdout, and stderr too when asked. A run that hangs is stopped after two minutes and fails its test.
Result RunGame(const std::string& arguments, bool withStderr = false, const std::string& environment = "") {
  // The environment text goes in front as shell assignments such as TMPDIR='/x', so it applies to
  // timeout and to the game that timeout starts. The arguments are pasted in unquoted and split by
  // the shell, so callers must quote paths and lists that contain spaces.
  const std::string command = environment + " timeout 120 '" + BM_EXECUTABLE + "' " + arguments +
                              (withStderr ? " 2>&1" : " 2>/dev/null");
  Result result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  // Reads until the command closes its output, so a report longer than the buffer arrives
  // complete. Appending by count keeps the last, partly filled block exact.
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.out.append(buffer.data(), read);
  }
  const int status = ::pclose(pipe);
  // pclose returns a wait status, not an exit code, so it has to be unpacked; an end by signal
  // becomes -1. When the time limit runs out, timeout itself exits with 124, which differs from
  // the 0, 1 and 2 that the commands use.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Wraps a path in single quotes so that the shell leaves spaces and special characters in it
// alone. Nothing is escaped, so the path must not contain a single quote itself.
std::string Quote(const std::string& path) {
  return "'" + path + "'";
}

TEST(ReplayCommandTest, ReportsTheBoardOfALevelAfterItsStart) {
  // stderr is dropped here, so whatever the command writes to stdout must parse as one JSON
  // document.
  const Result result = RunGame("replay " + Quote(kFixtures + "/levels/board.json") + " --json");
  // This has to stop the test on failure, because parsing output that is not JSON would throw.
  ASSERT_EQ(result.exitCode, 0) << result.out;
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["result"], "playing");
  EXPECT_EQ(report["taps"], 0);
  EXPECT_GE(report["frames"].get<int>(), 1);
  EXPECT_EQ(report["selected"], 1);  // the hero marked as the starting one
  ASSERT_EQ(report["heroes"].size(), 2u);
  // Comparing the complete object also fails when a key is added or removed, not just when a value
  // changes. Numbers compare by value, so 0 in the expected text matches a reported 0.0.
  EXPECT_EQ(report["heroes"][0], nlohmann::json::parse(R"({"class": "Wizard", "at": [0, 0, 1], "facing": "Right",
                                                          "dead": false})"));
  EXPECT_EQ(report["heroes"][1]["facing"], "Down");
  ASSERT_EQ(report["enemies"].size(), 3u);
  EXPECT_EQ(report["enemies"][0], nlohmann::json::parse(R"({"class": "Knight", "at": [1, 0, 1], "facing": "Left",
                                                           "behavior": "DontMove", "dead": false})"));
  EXPECT_EQ(report["enemies"][1]["behavior"], "StraightLine");
  ASSERT_EQ(report["waypoints"].size(), 7u);
  // The links map a direction to the id of the neighbour that way. As the complete object is
  // compared, this also shows that a run without a screen adds no further keys to a waypoint.
  EXPECT_EQ(report["waypoints"][4], nlohmann::json::parse(R"({"id": "e", "at": [1, 0, 1], "hitPoints": 2,
                                                             "links": {"Right": "f", "Left": "d"}})"));
  EXPECT_TRUE(report["switches"].is_array());
  EXPECT_TRUE(report["log"].is_array());
  // Keys in the documented order.
  std::string keys;
  // The output is parsed a second time because nlohmann::json sorts its keys by name, while
  // ordered_json keeps them as they were written. The order can only be checked on the second
  // form.
  const auto ordered = nlohmann::ordered_json::parse(result.out);
  for (const auto& [key, value] : ordered.items()) {
    keys += key + " ";
  }
  // The expected text ends in a space because the loop adds one after every key, the last one
  // included. A new report key has to be added here at its place in the order.
  EXPECT_EQ(keys,
            "result taps frames selected heroes enemies waypoints switches log scene gameSpeedMultiplier doLevelIntro "
            "loadLevel prefs ui solution hint hintText missedTaps record editor ");
}

TEST(ReplayCommandTest, ACampaignIndexNamesALevelOfTheCampaign) {
  // A bare number is taken as a position in the campaign, counted from 1, rather than as a file
  // name.
  const Result result = RunGame("replay 1 --json");
  ASSERT_EQ(result.exitCode, 0);
  const auto report = nlohmann::json::parse(result.out);
  EXPECT_EQ(report["heroes"].size(), 1u);
  EXPECT_EQ(report["enemies"][0]["class"], "Wizard");
}

TEST(ReplayCommandTest, ABrokenLevelFailsWithItsProblemsAndNoReport) {
  const Result result = RunGame("replay " + Quote(kFixtures + "/levels/broken.json") + " --json");
  EXPECT_EQ(result.exitCode, 1);
  // The problems go to stderr, which this call discards, so an empty stdout means that no partial
  // report was printed.
  EXPECT_TRUE(result.out.empty());
}

TEST(ReplayCommandTest, ARunUsesTheGivenDataDirectoryOrAFreshOneItRemovesAfterwards) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // directories. Whatever an earlier process with the same id left behind is removed before the
  // start.
  const fs::path root = fs::temp_directory_path() / ("bm-replay-data-" + std::to_string(::getpid()));
  fs::remove_all(root);
  // Just the root and tmp are made here. The data directory is left out on purpose of the setup,
  // so finding it after the run shows that the run created it.
  fs::create_directories(root / "tmp");
  EXPECT_EQ(RunGame("replay 1 --json --data-dir " + Quote((root / "data").string())).exitCode, 0);
  EXPECT_TRUE(fs::is_directory(root / "data"));
  // Without one, the run's own directory lives under TMPDIR and is gone when the run ends.
  EXPECT_EQ(RunGame("replay 1 --json", false, "TMPDIR=" + Quote((root / "tmp").string())).exitCode, 0);
  // is_empty throws if the directory does not exist, so this also needs tmp itself to survive: the
  // run may remove what it made inside, but not the directory it was given.
  EXPECT_TRUE(fs::is_empty(root / "tmp"));
  fs::remove_all(root);
}

TEST(ReplayCommandTest, TapsPlayALevelToTheGoalOrToADeath) {
  const struct {
    const char* taps;
    const char* result;
    // The number of taps the report counts, which is lower than the number listed when the run
    // ends early: "0,4 0,3" lists two, but the hero dies on the first, so 1 is expected.
    int taps_sent;
    int hero;  // the hero that ends the run, then the selected one
    // Where that hero stands along z at the end. Taps are x,z pairs and positions are x,y,z, so
    // the z of a tap is found at index 2. A tap at 0,4 that ends at 2.0 means that the hero died
    // half way to it.
    double heroZ;
  } cases[] = {
      // The Knight walks round the tower's range, the far tap taking him two tiles up the detour.
      {"0,1 -1,1 -1,3 0,3 0,4", "cleared", 5, 0, 4.0},
      // A straight walk up the middle passes two units in front of the Wizard's tower.
      {"0,4", "dead", 1, 0, 2.0},
      // Taps after the death are not sent.
      {"0,4 0,3", "dead", 1, 0, 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taps);
    // The double quotes keep a list with spaces together as one argument.
    const Result result = RunGame(std::string("replay 1 --json --taps \"") + c.taps + "\"");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    const auto report = nlohmann::json::parse(result.out);
    EXPECT_EQ(report["result"], c.result);
    EXPECT_EQ(report["taps"], c.taps_sent);
    EXPECT_EQ(report["selected"], c.hero);
    EXPECT_EQ(report["heroes"][c.hero]["at"][2].get<double>(), c.heroZ);
    // The expected flag is derived from the result column: "dead" expects true and "cleared"
    // expects false for the hero named in the row.
    EXPECT_EQ(report["heroes"][c.hero]["dead"], std::string(c.result) == "dead");
  }
  // The second point lacks its z, and this refuses the command as bad usage even though the first
  // point is well formed.
  EXPECT_EQ(RunGame("replay 1 --taps \"0,1 0\"").exitCode, 2);
}

// A tap where no waypoint stands is still sent (it does nothing), and the report names it.
TEST(ReplayCommandTest, TapsAtNoWaypointAreNamedInTheReport) {
  const struct {
    const char* taps;
    // The expected list as JSON text, parsed before comparing so that 9 and 9.0 count as equal. In
    // the last row 0,1 is a waypoint and is left out, while the other three points stay in the
    // order they were given.
    const char* missed;
  } cases[] = {
      {"0,1", "[]"},
      {"9,9", "[[9, 9]]"},
      {"9,9 0,1 -3,0.5 0.2,2", "[[9, 9], [-3, 0.5], [0.2, 2]]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.taps);
    const Result result = RunGame(std::string("replay 1 --json --taps \"") + c.taps + "\"");
    ASSERT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(nlohmann::json::parse(result.out)["missedTaps"], nlohmann::json::parse(c.missed));
  }
  // Without --json the report is plain text. The newlines at both ends of the searched text make
  // it match a complete line, so an extra point in the list would fail the test.
  EXPECT_NE(RunGame("replay 1 --taps \"9,9 0,1 -3,0.5\"").out.find("\ntaps at no waypoint: 9,9 -3,0.5\n"),
            std::string::npos);
}

// One table for every command: 0 success, 1 the level failed (or cannot be solved), 2 bad usage or input
// that cannot be read. The message says which.
TEST(ReplayCommandTest, EveryCommandExitsZeroOnSuccessOneForAFailedLevelTwoForBadUsageOrInput) {
  const fs::path dir = fs::temp_directory_path() / ("bm-exit-codes-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "content" / "levels");
  // The level is copied because the campaign list below names it by a path relative to the content
  // directory.
  fs::copy_file(kFixtures + "/levels/broken.json", dir / "content" / "levels" / "broken.json");
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before any command reads it.
  std::ofstream(dir / "content" / "campaign.json") << R"({"levels": ["levels/broken.json"]})";
  const std::string brokenCampaign = "BRACKEN_MARCHES_CONTENT_DIR=" + Quote((dir / "content").string());
  // This directory is never created, so the campaign list inside it cannot be opened.
  const std::string noCampaign = "BRACKEN_MARCHES_CONTENT_DIR=" + Quote((dir / "none").string());
  // Shared by the rows that start the game itself. The data directory lies inside the test's own
  // directory, so it disappears with the rest at the end.
  const std::string play = "--headless --frames 2 --data-dir " + Quote((dir / "data").string());
  const std::string broken = Quote(kFixtures + "/levels/broken.json");
  const std::string corridor = Quote(kFixtures + "/levels/solver/corridor.json");
  const std::string unsolvable = Quote(kFixtures + "/levels/solver/unsolvable.json");
  // Input that must never be waited on or read whole: a FIFO nobody writes to, files far too large.
  const fs::path fifo = dir / "fifo.json";
  const fs::path huge = dir / "huge.json";
  fs::create_directories(dir / "fifo-content");
  fs::create_directories(dir / "huge-content");
  // Opening a FIFO for reading normally blocks until somebody opens it for writing. A command that
  // simply opened it would hang until timeout ended it, and would then report 124 instead of 2.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir / "fifo-content" / "campaign.json").c_str(), 0644), 0);
  for (const fs::path& file : {huge, dir / "huge-content" / "campaign.json"}) {
    // resize_file needs a file that already exists, so an empty one is created and closed first.
    std::ofstream(file).close();
    // The size is 57 * 1024 * 1024 = 59768832 bytes, which the messages give as 57 MB. It exceeds
    // both the 8 MB limit of a level and the 1 MB limit of a campaign list, so one size serves
    // both rows.
    fs::resize_file(file, 57 * 1024 * 1024);  // sparse: no room taken on the disk
  }
  const std::string fifoCampaign = "BRACKEN_MARCHES_CONTENT_DIR=" + Quote((dir / "fifo-content").string());
  const std::string hugeCampaign = "BRACKEN_MARCHES_CONTENT_DIR=" + Quote((dir / "huge-content").string());
  // One row per command line: the exit code and a piece of text that the output must contain. The
  // same command can appear with different codes, since the environment decides which campaign it
  // reads: "replay 1" gives 0 with the default content, 1 with the broken level and 2 where the
  // list cannot be read.
  const struct {
    std::string command;
    int code;
    std::string says;
    std::string environment = "";  // set before the command
  } cases[] = {
      {"replay 1", 0, "result: playing"},
      {"replay 1 --taps \"0,4\"", 0, "result: dead"},  // a lost run is still a report
      {"replay --help", 0, "Exit codes"},
      {"replay " + broken, 1, "is off the whole-unit grid"},
      {"replay 1", 1, "is off the whole-unit grid", brokenCampaign},
      {"replay abc", 2, "abc: not a level file or campaign index"},
      {"replay 99", 2, "level 99 is not in the campaign"},
      {"replay " + Quote(kFixtures + "/levels"), 2, "is a directory, not a level file"},
      {"replay 1", 2, "campaign.json: cannot be opened", noCampaign},
      {"replay " + Quote(fifo.string()), 2, fifo.string() + ": not a regular file"},
      {"replay /dev/zero", 2, "/dev/zero: not a regular file"},
      {"replay " + Quote(huge.string()), 2, huge.string() + ": is 57 MB, more than the 8 MB a level file may be"},
      {"replay 1", 2, "campaign.json: not a regular file", fifoCampaign},
      {"replay 1", 2, "campaign.json: is 57 MB, more than the 1 MB a campaign list may be", hugeCampaign},
      {"replay 1 --bogus", 2, "--bogus"},
      {"replay", 2, "level is required"},
      {"check " + corridor, 0, "1 level checked: 1 good, 0 with problems"},
      {"check " + unsolvable, 1, "the level cannot be cleared"},
      {"check " + broken, 1, "is off the whole-unit grid"},
      {"check", 1, "is off the whole-unit grid", brokenCampaign},
      {"check abc " + corridor, 2, "abc: not a level file or campaign index"},
      {"check 99", 2, "level 99 is not in the campaign"},
      {"check", 2, "campaign.json: cannot be opened", noCampaign},
      {"check " + Quote(fifo.string()), 2, fifo.string() + ": not a regular file"},
      {"check", 2, "campaign.json: not a regular file", fifoCampaign},
      {"check --threads x", 2, "--threads"},
      {"solve " + corridor, 0, "solved in 2 taps"},
      {"solve " + unsolvable + " --max-taps 3", 1, "unsolvable"},
      {"solve " + broken, 1, "is off the whole-unit grid"},
      {"solve abc", 2, "abc: not a level file or campaign index"},
      {"solve 99", 2, "level 99 is not in the campaign"},
      {"solve " + Quote(fifo.string()), 2, fifo.string() + ": not a regular file"},
      {"solve /dev/zero", 2, "/dev/zero: not a regular file"},
      {"solve 1 --max-taps 1e99", 2, "--max-taps"},
      {"--level 1 " + play, 0, ""},
      {"--level 1 " + play, 1, "Scene 1 could not be built", brokenCampaign},
      {"--level 99 " + play, 2, "the campaign has levels 1 to"},
      {"--level -1 " + play, 2, "the campaign has levels 1 to"},
      {"--level 1 " + play, 2, "campaign.json: cannot be opened", noCampaign},
      {"--level 1 " + play, 2, "campaign.json: not a regular file", fifoCampaign},
      {"--level 1 --headless --data-dir /proc/no-such-directory", 2, "cannot be created"},
      {"--frames -1 " + play, 2, "--frames"},
      {"--version", 0, "bracken-marches"},
      {"--help", 0, "Exit codes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment + " " + c.command);
    // stderr is merged in, so a row need not say which of the two streams carries its message.
    const Result result = RunGame(c.command, true, c.environment);
    EXPECT_EQ(result.exitCode, c.code) << result.out;
    // An empty text is found in any output, so a row with "" checks nothing but the exit code.
    EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
  }
  // The loop uses EXPECT, so a failing row stops neither the rows after it nor this removal.
  fs::remove_all(dir);
}

// Values out of range are refused with the range in plain numbers; values at the edges are taken.
TEST(ReplayCommandTest, OutOfRangeValuesAreRefusedWithTheirRange) {
  // Several rows sit just beyond a limit: 1/1001 is slightly below 1/1000, and 14401 is one second
  // above 14400. The row with wait:1000.5 is within the range of a wait, but at a step of 1/1000
  // it needs 1000500 frames, more than the 1000000 allowed, so it is refused by the combination.
  const struct {
    const char* arguments;
    const char* says;
  } refused[] = {
      {"replay 1 --speed 0", "replay: --speed 0 is not a game speed from 0.1 to 100"},
      {"replay 1 --speed nan", "from 0.1 to 100"},
      {"replay 1 --speed 1e39", "from 0.1 to 100"},
      {"replay 1 --speed 100.5", "from 0.1 to 100"},
      {"replay 1 --dt 1e-9", "replay: --dt 1e-9 is not a frame step from 1/1000 to 1 second"},
      {"replay 1 --dt 1e-300", "from 1/1000 to 1 second"},
      {"replay 1 --dt 1/1001", "from 1/1000 to 1 second"},
      {"replay 1 --dt 2", "from 1/1000 to 1 second"},
      {"replay 1 --screen-taps wait:1e308", "\"wait:1e308\" is not a token"},
      {"replay 1 --screen-taps wait:1e9", "(S seconds, from 0 to 14400)"},
      {"replay 1 --screen-taps wait:14401", "(S seconds, from 0 to 14400)"},
      {"replay 1 --screen-taps wait:nan", "(S seconds, from 0 to 14400)"},
      {"replay 1 --dt 1/1000 --screen-taps wait:1000.5", "1000 seconds at most (1000000 frames)"},
      {"replay 1 --taps \"1e39,0\"", "(each from -1000000 to 1000000)"},
      {"replay 1 --screen 100x100 --screen-taps \"5,1e39\"", "\"5,1e39\" is not a token"},
      {"replay tests/level.json --scene 0", "not in range 1 to 400"},
      {"check --threads -1", "not in range 0 to 2147483647"},
      {"solve 1 --max-taps -1", "not in range 0 to 2147483647"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.arguments);
    const Result result = RunGame(c.arguments, true);
    EXPECT_EQ(result.exitCode, 2) << result.out;
    EXPECT_NE(result.out.find(c.says), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("17976931348623157"), std::string::npos) << result.out;
  }
  // These runs take the limits themselves: speeds 0.1 and 100, steps 1/1000 and 1, and a wait of
  // 14400. Both stay below the frame limit, as 0.5 seconds at 1/1000 is 500 frames and 14400
  // seconds at 1 is 14400 frames.
  for (const char* taken : {"replay 1 --speed 0.1 --dt 1/1000 --screen-taps wait:0.5",
                            "replay 1 --speed 100 --dt 1 --screen-taps wait:14400"}) {
    SCOPED_TRACE(taken);
    EXPECT_EQ(RunGame(taken, true).exitCode, 0);
  }
}

// The help and the token error list every token --screen-taps takes.
TEST(ReplayCommandTest, TheHelpAndTheTokenErrorListEveryToken) {
  const Result help = RunGame("replay --help");
  // "nope" is no token, so the command is refused, and its message is read with stderr merged in.
  const Result error = RunGame("replay 1 --screen-taps nope", true);
  EXPECT_EQ(error.exitCode, 2);
  // The quotation marks are part of the searched text, so a word such as hint elsewhere in the
  // help does not count as the token being listed. A new token belongs in this list as well.
  for (const char* token :
       {"\"px,py\"", "\"key:NAME\"", "\"undo\"", "\"redo\"", "\"hint\"", "\"back\"", "\"wait:S\""}) {
    SCOPED_TRACE(token);
    EXPECT_NE(help.out.find(token), std::string::npos) << help.out;
    EXPECT_NE(error.out.find(token), std::string::npos) << error.out;
  }
}

TEST(ReplayCommandTest, CheckPlaysEachRecordedSolutionAndNamesEveryProblemOfABrokenFile) {
  // Without names, check goes through the levels of the campaign.
  const Result campaign = RunGame("check");
  EXPECT_EQ(campaign.exitCode, 0);
  EXPECT_NE(campaign.out.find("ok: "), std::string::npos);
  // Then a summary of every level.
  std::size_t good = 0;
  // Counts the "ok: " lines. After the first, a match must follow a newline, so "ok: " inside a
  // line is not counted, and at + 1 steps past the match just found. For "ok: a\nok: b\n" the
  // matches are at 0 and 5 and the count is 2.
  for (std::size_t at = campaign.out.find("ok: "); at != std::string::npos; at = campaign.out.find("\nok: ", at + 1)) {
    ++good;
  }
  // The number of levels is taken from the output itself, so adding a level to the campaign needs
  // no change here. The summary must then give the same number twice, as checked and as good.
  const std::string levels = std::to_string(good);
  EXPECT_NE(campaign.out.find("\n" + levels + " levels checked: " + levels + " good, 0 with problems\n"),
            std::string::npos)
      << campaign.out;
  const std::string broken = kFixtures + "/levels/broken.json";
  const std::string board = kFixtures + "/levels/board.json";
  const std::string cleared = kFixtures + "/levels/two-steps.json";
  const std::string lost = kFixtures + "/levels/level-end/death-then-goal.json";
  const Result result =
      RunGame("check " + Quote(board) + " " + Quote(broken) + " " + Quote(cleared) + " " + Quote(lost), true);
  const std::string& text = result.out;
  // The broken file and the lost one are enough for exit code 1, yet the other two are still
  // checked and reported as ok.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(text.find("ok: " + cleared), std::string::npos) << text;
  // The fixture board's recorded solution steps off the floor switch, which slides the Knight back beside
  // the Wizard hero, who is struck; but the Thief reaches the goal first, so the next level loads first.
  EXPECT_NE(text.find("ok: " + board), std::string::npos) << text;
  // Here the plate on the way slides the second hero into the wizard's line before the goal is reached.
  EXPECT_NE(text.find(lost + ": $.solution: the recorded solution does not reach the goal: after 1 of 1 steps "
                             "the level is lost (a hero died)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(broken + ": $.waypoints[1].at: is off the whole-unit grid"), std::string::npos) << text;
  // A second problem of the same file: the check carries on after the first one and reports both.
  EXPECT_NE(text.find(broken + ": $.enemies[0].at: refers to unknown waypoint \"nowhere\""), std::string::npos) << text;
  EXPECT_NE(text.find("4 levels checked: 2 good, 2 with problems\n"), std::string::npos) << text;
  // The names 99 and nowhere stand for no level. They are counted apart as 2 unusable names and do
  // not enter the number of levels checked, and the file beside them is still checked.
  const Result unnamed = RunGame("check " + Quote(cleared) + " 99 nowhere", true);
  EXPECT_NE(unnamed.out.find("1 level checked: 1 good, 0 with problems; 2 names could not be used\n"),
            std::string::npos)
      << unnamed.out;
}

// A directory is a set of level files, never a level file that fails to parse; a campaign with no levels
// is a mistake, not a success with nothing to say.
TEST(ReplayCommandTest, CheckTakesADirectoryOfLevelsAndRefusesAnEmptyCampaign) {
  const fs::path levels = kFixtures + "/levels";
  const Result folder = RunGame("check " + Quote(levels.string()), true);
  // The folder contains broken.json, so the check as a whole ends with 1.
  EXPECT_EQ(folder.exitCode, 1);
  // The directory is listed here rather than written out, so a fixture added later must show up in
  // the output too. Either form will do: an "ok: " line, or a problem that starts with the file's
  // path.
  for (const fs::directory_entry& entry : fs::directory_iterator(levels)) {
    if (!entry.is_regular_file()) {
      continue;  // a subdirectory is not looked into
    }
    const std::string file = entry.path().string();
    SCOPED_TRACE(file);
    EXPECT_TRUE(folder.out.find("ok: " + file) != std::string::npos ||
                folder.out.find(file + ": ") != std::string::npos)
        << folder.out;
  }
  EXPECT_NE(folder.out.find("ok: " + (levels / "two-steps.json").string()), std::string::npos) << folder.out;
  EXPECT_NE(folder.out.find((levels / "broken.json").string() + ": $.enemies[0].at"), std::string::npos)
      << folder.out;
  EXPECT_EQ(folder.out.find("not valid JSON"), std::string::npos) << folder.out;

  const fs::path dir = fs::temp_directory_path() / ("bm-check-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // One directory serves two cases: its empty subdirectory is given to check by name, and the
  // directory itself later acts as the content directory whose campaign lists nothing.
  fs::create_directories(dir / "empty");
  std::ofstream(dir / "campaign.json") << R"({"levels": []})";
  const Result empty = RunGame("check " + Quote((dir / "empty").string()), true);
  EXPECT_EQ(empty.exitCode, 2);
  EXPECT_NE(empty.out.find((dir / "empty").string() + ": is a directory with no level files (.json) in it"),
            std::string::npos)
      << empty.out;
  // check accepts this same directory as a set of levels, but replay plays a single level and has
  // to refuse it.
  const Result replay = RunGame("replay " + Quote(levels.string()), true);
  EXPECT_NE(replay.exitCode, 0);
  EXPECT_NE(replay.out.find(levels.string() + ": is a directory, not a level file"), std::string::npos) << replay.out;
  const Result campaign = RunGame("check", true, "BRACKEN_MARCHES_CONTENT_DIR=" + Quote(dir.string()));
  // The campaign list can be read but what it says is wrong, so the code is 1, whereas the empty
  // directory given by name above was bad input with 2.
  EXPECT_EQ(campaign.exitCode, 1);
  EXPECT_NE(campaign.out.find((dir / "campaign.json").string() +
                              ": $.levels: lists no levels: a campaign needs at least one"),
            std::string::npos)
      << campaign.out;
  fs::remove_all(dir);
}

TEST(ReplayCommandTest, AScreenRunReportsEachWaypointsPixelAndPlaysPixelTaps) {
  const Result plain = RunGame("replay 1 --json");
  ASSERT_EQ(plain.exitCode, 0);
  // The key is missing altogether in a run without a screen, rather than present with an empty
  // value.
  EXPECT_FALSE(nlohmann::json::parse(plain.out)["waypoints"][0].contains("screen"));
  // The size is given with the long side first although the orientation is portrait. The run below
  // gives 720x1280 and reuses a pixel reported here, which works because portrait turns both into
  // the same screen.
  const Result screen = RunGame("replay 1 --json --screen 1280x720 --orientation portrait");
  ASSERT_EQ(screen.exitCode, 0) << screen.out;
  const auto report = nlohmann::json::parse(screen.out);
  EXPECT_EQ(report["orientation"], "portrait");
  const auto& path1 = report["waypoints"][1];  // (0, 0, 1), one step ahead of the Knight
  // The two coordinates are read by index next, so the test must stop here if the waypoint has no
  // pixel.
  ASSERT_TRUE(path1["screen"].is_array());
  // std::to_string writes a double with six decimals, so the fraction of the pixel survives on the
  // way into the second run.
  const std::string tap =
      std::to_string(path1["screen"][0].get<double>()) + "," + std::to_string(path1["screen"][1].get<double>());
  const Result stepped =
      RunGame("replay 1 --json --screen 720x1280 --orientation portrait --screen-taps \"" + tap + "\"");
  ASSERT_EQ(stepped.exitCode, 0) << stepped.out;
  // The hero has moved to (0, 0, 1), the board point of the waypoint whose pixel was tapped.
  EXPECT_EQ(nlohmann::json::parse(stepped.out)["heroes"][0]["at"], nlohmann::json({0.0, 0.0, 1.0}));
  // Pixels need a screen; sizes and pixel lists must be well formed.
  for (const char* bad : {"--screen-taps \"10,10\"", "--screen 1280 --screen-taps \"10,10\"",
                          "--screen 1280x720 --screen-taps \"10\"", "--orientation sideways"}) {
    SCOPED_TRACE(bad);
    // Any code other than 0 is accepted here; this loop does not pin down which one.
    EXPECT_NE(RunGame(std::string("replay 1 --json ") + bad).exitCode, 0);
  }
}

TEST(ReplayRunnerTest, FrameStepsAreFractionsOrDecimalsFromAThousandthToOneSecond) {
  const struct {
    const char* text;
    // 0 can stand for a refusal because a step of 0 is itself refused, as the row "0" shows, so it
    // never has to be an expected value. The rows 1/1000 and 1 are the accepted ends of the range,
    // with 1/1001 and 1.01 just outside it.
    double expected;  // 0 for a refusal
  } cases[] = {{"1/60", 1.0 / 60.0}, {"0.02", 0.02}, {"1/30", 1.0 / 30.0}, {"0", 0},   {"-0.1", 0},       {"1/0", 0},
               {"abc", 0},           {"", 0},        {"0.1s", 0},          {"1/", 0},  {"1/1000", 0.001}, {"1", 1.0},
               {"1/1001", 0},        {"1.01", 0},    {"1e-300", 0},        {"nan", 0}, {"0/0", 0}};
  for (const auto& c : cases) {
    const auto step = tools::ReplayRunner::ParseStep(c.text);
    if (c.expected == 0) {
      EXPECT_FALSE(step.has_value()) << c.text;
    } else {
      // The value is dereferenced on the next line, so an empty result must end the test first.
      ASSERT_TRUE(step.has_value()) << c.text;
      // Allows a few units of rounding in the last place, since fractions such as 1/60 have no
      // exact binary form.
      EXPECT_DOUBLE_EQ(*step, c.expected);
    }
  }
}

}  // namespace
