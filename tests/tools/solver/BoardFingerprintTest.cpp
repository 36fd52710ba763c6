// Fingerprints merge positions that play on alike and keep apart those that do not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/characters/BasicEnemy.h"
#include "game/characters/Player.h"
#include "game/turns/GameManager.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/SolverWorld.h"

namespace {

using tools::SolverWorld;
using tools::TapOutcome;

std::string Fixture(const std::string& name) {
  return std::string(BM_FIXTURES_DIR) + "/levels/solver/" + name;
}

// The fingerprint after playing `taps` from the level's start, at the solver's pace.
std::string FingerprintAfter(const std::string& level, const char* taps) {
  engine::Log::SetStderrEnabled(false);
  SolverWorld world(Fixture(level), tools::kSearchPace);
  game::ContentErrors errors;
  EXPECT_TRUE(world.Open(errors)) << errors.ToString();
  EXPECT_EQ(world.Restart(tools::ReplayRunner::ParseTaps(taps).value()), TapOutcome::Ready);
  std::string fingerprint = world.Fingerprint();
  engine::Log::SetStderrEnabled(true);
  return fingerprint;
}

TEST(BoardFingerprintTest, TwoTapOrdersThatLeaveTheSameBoardGiveOneFingerprint) {
  // Each hero takes one step to the right; the first hero is selected at the end either way.
  const std::string heroFirst = FingerprintAfter("hero-switch.json", "1,0 0,2 1,2 1,0");
  const std::string secondFirst = FingerprintAfter("hero-switch.json", "0,2 1,2 0,0 1,0");
  EXPECT_FALSE(heroFirst.empty());
  EXPECT_EQ(heroFirst, secondFirst);
  // The same steps with the other hero selected at the end, or with one step left out, are other positions.
  EXPECT_NE(heroFirst, FingerprintAfter("hero-switch.json", "1,0 0,2 1,2"));
  EXPECT_NE(heroFirst, FingerprintAfter("hero-switch.json", "0,2 1,2 0,0"));
}

TEST(BoardFingerprintTest, AChaserThatHasSeenTheHeroIsAnotherPosition) {
  engine::Log::SetStderrEnabled(false);
  SolverWorld world(Fixture("chaser.json"), tools::kSearchPace);
  game::ContentErrors errors;
  ASSERT_TRUE(world.Open(errors)) << errors.ToString();
  ASSERT_EQ(world.Restart(), TapOutcome::Ready);
  const std::string unseen = world.Fingerprint();
  game::BasicEnemy& chaser = *game::GameManager::Instance->GetEnemies().front();
  ASSERT_EQ(chaser.characterFollowing, nullptr);
  // Everything on the board as it was, only the chaser now remembers the hero: it will hunt him down.
  chaser.characterFollowing = game::GameManager::Instance->GetPlayer();
  EXPECT_NE(world.Fingerprint(), unseen);
  chaser.characterFollowing = nullptr;
  EXPECT_EQ(world.Fingerprint(), unseen);
  engine::Log::SetStderrEnabled(true);
}

}  // namespace
