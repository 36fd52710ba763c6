// Undo and redo put held positions back in place: the report after a run of taps, undos and redos is the
// report of the same run with undo and redo rebuilding the level and replaying (the old path), in every
// field but the frame count, on campaign levels whose taps take back a tutorial step, a lever, a hero
// switch, a kill from afar, a death and the hint's marks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/hints/UndoManager.h"
#include "tools/ReplayRunner.h"

namespace {

using tools::ReplayRunner;
using tools::ReplaySettings;

struct Played {
  nlohmann::ordered_json report;
  std::uint64_t inPlace = 0;  // undos and redos done in place
};

Played Play(const std::string& level, const std::string& taps, const std::string& tokens, bool follow, bool byReplay) {
  ReplaySettings settings;
  settings.level = level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  settings.taps = ReplayRunner::ParseTaps(taps).value();
  settings.tokens = ReplayRunner::ParseTokens(tokens).value();
  settings.screen = tools::ReplayScreen{1280, 720};
  settings.follow = follow;
  game::UndoManager::restoreByReplay = byReplay;
  const std::uint64_t before = game::UndoManager::InPlaceRestores();
  ReplayRunner runner(settings);
  game::ContentErrors errors;
  EXPECT_TRUE(runner.Run(errors)) << errors.ToString();
  game::UndoManager::restoreByReplay = false;
  return Played{runner.report(), game::UndoManager::InPlaceRestores() - before};
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) {
    out += (i == 0 ? "" : " ") + text;
  }
  return out;
}

struct Case {
  std::string what;
  std::string level;
  std::string taps;
  std::string tokens;
  bool follow;
  // Undos and redos that find their position held (the others rebuild and replay on both paths).
  std::uint64_t inPlace;
};

const Case kCases[] = {
    // Forty steps: the latest positions are held, the undo past them rebuilds the level and replays, holding
    // the earlier ones on its way.
    {"a long session taken back step by step, past the positions held", "4", Repeat("0,1 0,0", 20),
     Repeat("undo", 40), false, 39},
    {"a tutorial's steps taken back and played again", "1", "0,1 -1,1 -1,3", "undo undo redo", false, 3},
    {"a lever pulled and a hero switched", "6", "3,1 3,1 1,0", "undo undo undo redo redo", false, 5},
    {"the ferry's lever and ride", "14", "1,1 1,1 3,0 5,0", "undo undo redo undo", false, 4},
    {"a kill from two tiles away", "20", "3,0 3,2", "undo", false, 1},
    {"hints asked, then taken back with the taps", "20", "3,0", "hint undo redo hint undo hint", false, 3},
    {"a kill from afar taken back and done again", "20", "3,0 3,2", "undo redo", false, 2},
    {"the hunt's first kill taken back and done again", "29", "1,1 3,1", "undo undo redo redo undo", false, 5},
    {"a hero switch after an undo drops what redo would play", "6", "3,1 3,1", "undo key:Tab undo redo", false, 3},
    {"a death, the level restarted, its attempt brought back", "2", "0,1 0,2", "wait:1 undo undo redo", true, 2},
};

// Screen points follow the camera, which both paths leave where the player had it; the one rebuilt gets
// there by another sum of floats, a thousandth of a pixel apart.
void ExpectSame(const nlohmann::ordered_json& actual, const nlohmann::ordered_json& expected, const std::string& path) {
  if (actual.is_number() && expected.is_number() && path.find("screen") != std::string::npos) {
    EXPECT_NEAR(actual.get<double>(), expected.get<double>(), 0.002) << path;
  } else if (actual.is_object() && expected.is_object()) {
    EXPECT_EQ(actual.size(), expected.size()) << path;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
      if (!actual.contains(it.key())) {
        ADD_FAILURE() << path << "." << it.key() << " is missing";
      } else {
        ExpectSame(actual[it.key()], it.value(), path + "." + it.key());
      }
    }
  } else if (actual.is_array() && expected.is_array() && actual.size() == expected.size()) {
    for (std::size_t i = 0; i < actual.size(); ++i) {
      ExpectSame(actual[i], expected[i], path + "[" + std::to_string(i) + "]");
    }
  } else {
    EXPECT_EQ(actual, expected) << path;
  }
}

TEST(UndoInPlaceTest, PositionsPutBackGiveTheReportOfTheLevelRebuiltAndReplayed) {
  engine::Log::SetStderrEnabled(false);
  for (const Case& each : kCases) {
    SCOPED_TRACE(each.what);
    Played replayed = Play(each.level, each.taps, each.tokens, each.follow, true);
    Played inPlace = Play(each.level, each.taps, each.tokens, each.follow, false);
    EXPECT_EQ(replayed.inPlace, 0u);
    EXPECT_EQ(inPlace.inPlace, each.inPlace);
    replayed.report.erase("frames");
    inPlace.report.erase("frames");
    ExpectSame(inPlace.report, replayed.report, "report");
  }
}

// A knight that falls into a hole is switched off once his fall has lasted a moment of game time; the old
// path's fast replay gets there within a frame, so its report has him (unseen) at the hole's rim. A
// position put back has him where a fresh play of the same taps leaves him.
TEST(UndoInPlaceTest, AKnightFallenBeforeThePositionPutBackLiesWhereAFreshPlayLeavesHim) {
  engine::Log::SetStderrEnabled(false);
  const Played undone = Play("29", "1,1 3,1 3,3 2,3 2,4 1,4", "undo undo undo redo redo redo undo", false, false);
  EXPECT_EQ(undone.inPlace, 7u);
  const Played fresh = Play("29", "1,1 3,1 3,3 2,3 2,4", "", false, false);
  ASSERT_TRUE(fresh.report["enemies"][2]["dead"].get<bool>());
  for (const char* key : {"result", "selected", "heroes", "switches"}) {
    EXPECT_EQ(undone.report[key], fresh.report[key]) << key;
  }
  // A wizard's height bobs with the clock; the fallen knight's is where his fall ended.
  const auto& enemies = undone.report["enemies"];
  const auto& freshEnemies = fresh.report["enemies"];
  ASSERT_EQ(enemies.size(), freshEnemies.size());
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    for (const char* key : {"class", "facing", "dead"}) {
      EXPECT_EQ(enemies[i][key], freshEnemies[i][key]) << "enemy " << i << " " << key;
    }
    EXPECT_EQ(enemies[i]["at"][0], freshEnemies[i]["at"][0]) << "enemy " << i;
    EXPECT_EQ(enemies[i]["at"][2], freshEnemies[i]["at"][2]) << "enemy " << i;
  }
  EXPECT_EQ(enemies[2]["at"][1], freshEnemies[2]["at"][1]);
}

}  // namespace
