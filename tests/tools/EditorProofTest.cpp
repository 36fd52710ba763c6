// Every save in the editor is proven by the checker and the solver in the background: the shortest
// solution goes into the file, a level without one says so, and a checker's error points at its square.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "game/content/LevelLoader.h"
#include "game/editor/EditorSession.h"
#include "tests/tools/EditorCorner.h"
#include "tools/LevelChecker.h"
#include "tools/SolverProofService.h"

namespace {

namespace fs = std::filesystem;
using game::EditorCell;
using game::LevelProof;

// Each test edits the corner level in a session of its own, saves it, lets the background proof
// finish and then reads the outcome. The session is a local of the test and holds a pointer to the
// fixture's proof service, so it is gone before the service is.
class EditorProofTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("editor-proof-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    engine::Log::SetStderrEnabled(true);
  }

  std::unique_ptr<game::EditorSession> Open() {
    auto session = std::make_unique<game::EditorSession>(dir_ / "mine.json", game::EditorLevel{}, &service_);
    editortest::BuildCorner(session->editor());
    return session;
  }

  // Returns void because the ASSERT macros need it; a failed one leaves only this helper, and the
  // test goes on.
  static void SaveAndWait(game::EditorSession& session) {
    ASSERT_TRUE(session.Save()) << session.saveError();
    while (session.proving()) {
      std::this_thread::yield();
    }
    // The proof is read after Update(), once proving() has turned false, and not straight after
    // the wait.
    session.Update();
    ASSERT_TRUE(session.proof().has_value());
  }

  tools::SolverProofService service_;
  fs::path dir_;
};

TEST_F(EditorProofTest, TheShortestSolutionGoesIntoTheSavedFile) {
  auto opened = Open();
  game::EditorSession& session = *opened;
  SaveAndWait(session);
  EXPECT_EQ(session.proof()->outcome, LevelProof::Outcome::Solved) << session.ProofText();
  // rfind from position 0 matches only at the start, so the text after the tap count stays free.
  EXPECT_EQ(session.ProofText().rfind("Shortest: 2 taps, ", 0), 0u) << session.ProofText();
  EXPECT_GT(session.proof()->positions, 1);
  game::ContentErrors errors;
  const auto saved = game::LevelLoader::Load(session.file(), errors);
  ASSERT_TRUE(saved.has_value()) << errors.ToString();
  // Two steps: along the row from (0, 0) to (2, 0), then up to (2, 2).
  EXPECT_EQ(saved->solution.size(), 2u);
  EXPECT_TRUE(tools::LevelChecker::CheckLevel(session.file(), errors)) << errors.ToString();
}

TEST_F(EditorProofTest, AnEditWhileTheProofRunsKeepsItsSolutionOutOfTheFile) {
  auto opened = Open();
  game::EditorSession& session = *opened;
  // SaveAndWait would call Update() before the edit could be made, so the save and the wait are
  // written out here.
  ASSERT_TRUE(session.Save());
  ASSERT_TRUE(session.editor().PlaceTile({0, 1}));
  while (session.proving()) {
    std::this_thread::yield();
  }
  session.Update();
  ASSERT_TRUE(session.proof().has_value());
  // The outcome still tells of the board that was saved; only its solution is held back.
  EXPECT_EQ(session.proof()->outcome, LevelProof::Outcome::Solved);
  EXPECT_TRUE(session.editor().level().solution.empty()) << "the solution was found for the board before";
}

TEST_F(EditorProofTest, ALevelWithoutAWayToTheGoalIsUnsolvable) {
  auto opened = Open();
  game::EditorSession& session = *opened;
  // The goal's one neighbour is (2, 1), so switching off this link cuts it off from the hero.
  ASSERT_TRUE(session.editor().ToggleLink({2, 1}, {2, 2}));
  SaveAndWait(session);
  EXPECT_EQ(session.proof()->outcome, LevelProof::Outcome::Unsolvable);
  EXPECT_EQ(session.ProofText(), "unsolvable within 60 taps");
  EXPECT_FALSE(session.errorPlace().has_value());
}

TEST_F(EditorProofTest, TheCheckersFirstErrorPointsAtItsSquare) {
  auto opened = Open();
  game::EditorSession& session = *opened;
  ASSERT_TRUE(session.editor().SetActive({2, 1}, false));
  ASSERT_TRUE(session.editor().PlaceEnemy({2, 1}, game::Character::CharacterClass::Thief, game::Direction::Left,
                                          game::Behavior::DontMove));
  // Save() itself succeeds on this board; the error arrives through the proof.
  SaveAndWait(session);
  EXPECT_EQ(session.proof()->outcome, LevelProof::Outcome::Invalid);
  EXPECT_NE(session.ProofText().find("is inactive: no character can start there"), std::string::npos)
      << session.ProofText();
  ASSERT_TRUE(session.errorPlace().has_value());
  EXPECT_EQ(*session.errorPlace(), (EditorCell{2, 1}));
}

}  // namespace
