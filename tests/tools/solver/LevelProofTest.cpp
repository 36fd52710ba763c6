// `check` proves every level: it fails for a level that cannot be cleared or whose recorded solution does not
// clear it, and it sets the recorded solution against the shortest.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/LevelChecker.h"
#include "tools/solver/LevelProver.h"

namespace {

struct Checked {
  bool good = false;
  std::string out;
  std::string err;
};

Checked Check(const std::vector<std::string>& levels, tools::ProofSettings proofs = {}) {
  proofs.threads = 2;
  tools::LevelChecker checker(game::Campaign::DefaultContentDir(), proofs);
  std::ostringstream out;
  std::ostringstream err;
  engine::Log::SetStderrEnabled(false);
  const bool good = checker.Check(levels, out, err) == 0;
  engine::Log::SetStderrEnabled(true);
  return Checked{good, out.str(), err.str()};
}

std::string Fixture(const std::string& name) {
  return std::string(BM_FIXTURES_DIR) + "/levels/solver/" + name;
}

TEST(LevelProofTest, AnUnsolvableLevelOrAWrongRecordedSolutionFailsTheCheck) {
  struct Case {
    const char* level;
    const char* problem;
  };
  const Case cases[] = {
      {"unsolvable.json", ": the level cannot be cleared: no sequence of at most 60 taps from its start reaches the goal"},
      {"wrong-recorded.json", ": $.solution: the recorded solution does not reach the goal: after 3 of 3 steps the "
                              "level is still being played"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const Checked checked = Check({Fixture(c.level)});
    EXPECT_FALSE(checked.good);
    EXPECT_NE(checked.err.find(Fixture(c.level) + c.problem), std::string::npos) << checked.err;
    EXPECT_EQ(checked.out.find("ok: "), std::string::npos) << checked.out;
  }
  // One bad level among good ones fails the whole check, and the good ones are still reported.
  const Checked mixed = Check({Fixture("corridor.json"), Fixture("unsolvable.json")});
  EXPECT_FALSE(mixed.good);
  EXPECT_NE(mixed.out.find("ok: " + Fixture("corridor.json") + ": shortest 2 taps, no recorded solution"),
            std::string::npos)
      << mixed.out;
}

TEST(LevelProofTest, ARecordedSolutionLongerThanTheShortestIsFlaggedButPasses) {
  const Checked checked = Check({Fixture("long-recorded.json")});
  EXPECT_TRUE(checked.good) << checked.err;
  EXPECT_NE(checked.out.find("shortest 2 taps, recorded 4 (2 more than the shortest)"), std::string::npos)
      << checked.out;
}

TEST(LevelProofTest, StatsAsJsonListEveryCampaignLevelWithItsShortestAndRecordedLengths) {
  tools::ProofSettings proofs;
  proofs.stats = true;
  proofs.json = true;
  const Checked checked = Check({}, proofs);
  ASSERT_TRUE(checked.good) << checked.err;
  const auto table = nlohmann::json::parse(checked.out);
  ASSERT_TRUE(table.is_array());
  ASSERT_FALSE(table.empty());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const auto& row = table[i];
    SCOPED_TRACE(row.dump());
    EXPECT_EQ(row["level"], static_cast<int>(i) + 1);
    EXPECT_FALSE(row["title"].get<std::string>().empty());
    // Every campaign level is proven, and none needs more taps than its recorded solution.
    ASSERT_TRUE(row["shortest"].is_number());
    EXPECT_GE(row["shortest"].get<int>(), 1);
    if (row["recorded"].is_number()) {
      EXPECT_GE(row["recorded"].get<int>(), row["shortest"].get<int>());
    }
    EXPECT_GE(row["states"].get<int>(), 1);
    EXPECT_GE(row["seconds"].get<double>(), 0.0);
    // The whole graph holds every position the solver explored, and the start can reach the goal.
    EXPECT_EQ(row["graph"], "complete");
    EXPECT_GE(row["reachable"].get<int>(), row["states"].get<int>());
    EXPECT_GE(row["deadEnds"].get<int>(), 0);
    EXPECT_LT(row["deadEnds"].get<int>(), row["reachable"].get<int>());
  }
  // A level named by its campaign index keeps that index in the table.
  const Checked one = Check({"2"}, proofs);
  EXPECT_EQ(nlohmann::json::parse(one.out)[0]["level"], 2);
}

// Without a thread to spare, the calling thread proves every level itself.
TEST(LevelProofTest, TheProofsGoOnWhenNoThreadCanBeStartedForThem) {
  const std::vector<tools::LevelToProve> levels{{Fixture("corridor.json"), {}}, {Fixture("lever.json"), {}}};
  const tools::ThreadStarter noThread = [](std::function<void()>) -> std::thread {
    throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
  };
  engine::Log::SetStderrEnabled(false);
  const std::vector<tools::LevelProof> proofs = tools::LevelProver::ProveAll(levels, 2, 60, noThread);
  engine::Log::SetStderrEnabled(true);
  ASSERT_EQ(proofs.size(), levels.size());
  for (const tools::LevelProof& proof : proofs) {
    SCOPED_TRACE(proof.level.file.string());
    EXPECT_TRUE(proof.proven()) << proof.problem;
    EXPECT_EQ(proof.shortest, 2);
  }
}

}  // namespace
