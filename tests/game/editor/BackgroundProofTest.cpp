// The editor's proofs run on threads of their own: a newer save cancels the proof before it and only the
// newest is shown; closing the editor cancels and joins what still runs; without a solver the save says so.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

#include "game/editor/BackgroundProof.h"

namespace {

using game::BackgroundProof;
using game::LevelProof;

// Holds every proof until it is let go or cancelled, and counts the cancelled ones.
class GatedService final : public game::LevelProofService {
 public:
  LevelProof Prove(const std::string& levelText, const std::atomic<bool>& cancel) override {
    while (!cancel && !release) {
      std::this_thread::yield();
    }
    LevelProof proof;
    if (cancel) {
      ++cancelled;
      proof.outcome = LevelProof::Outcome::Cancelled;
    } else {
      proof.outcome = LevelProof::Outcome::Solved;
      proof.message = levelText;
    }
    return proof;
  }
  std::atomic<bool> release{false};
  std::atomic<int> cancelled{0};
};

std::optional<BackgroundProof::Finished> WaitFor(BackgroundProof& proofs) {
  while (proofs.Running()) {
    std::this_thread::yield();
  }
  return proofs.Take();
}

TEST(BackgroundProofTest, ANewerSaveCancelsTheProofBeforeIt) {
  GatedService service;
  {
    BackgroundProof proofs(&service);
    proofs.Start("first", 1);
    EXPECT_TRUE(proofs.Running());
    EXPECT_FALSE(proofs.Take().has_value());
    proofs.Start("second", 2);
    service.release = true;
    const auto finished = WaitFor(proofs);
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(finished->revision, 2u);
    EXPECT_EQ(finished->proof.message, "second");
    EXPECT_FALSE(proofs.Take().has_value()) << "a proof is taken once";
  }
  EXPECT_EQ(service.cancelled, 1);
}

TEST(BackgroundProofTest, ClosingTheEditorCancelsAndJoinsTheProof) {
  GatedService service;
  {
    BackgroundProof proofs(&service);
    proofs.Start("level", 1);
  }
  EXPECT_EQ(service.cancelled, 1);
}

TEST(BackgroundProofTest, WithoutASolverTheProofFailsAtOnceWithTheReason) {
  BackgroundProof proofs(nullptr);
  proofs.Start("level", 3);
  EXPECT_FALSE(proofs.Running());
  const auto finished = proofs.Take();
  ASSERT_TRUE(finished.has_value());
  EXPECT_EQ(finished->proof.outcome, LevelProof::Outcome::Failed);
  EXPECT_EQ(finished->proof.Text(), "no solver is installed to prove the level");
}

}  // namespace
