// The hint and the editor's proof through the solver worker's messages (as the browser has them, with
// the worker's side run in this process): the same answers as the desktop's threads give; a question no
// longer wanted is dropped or ends with its worker; a worker that cannot start, dies or sends a damaged
// answer makes the question fail, and never shows a wrong answer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "game/editor/EditorSession.h"
#include "game/hints/HintInstall.h"
#include "tests/tools/EditorCorner.h"
#include "tools/LevelArgument.h"
#include "tools/RemoteSolver.h"
#include "tools/SolverHintService.h"
#include "tools/SolverMessage.h"
#include "tools/SolverProofService.h"
#include "tools/SolverWorkerHost.h"
#include "tools/solver/SolverWorld.h"

namespace {

namespace fs = std::filesystem;
using game::EditorCell;
using game::HintService;
using game::LevelProof;
using tools::RemoteSolver;
using tools::SolverMessage;

// A worker reached by messages that the test hands over one at a time: its questions wait in `posted`.
class TestWorker final : public RemoteSolver::Channel {
 public:
  bool Post(const std::string& message) override {
    if (!canStart) {
      return false;
    }
    if (!running) {
      running = true;
      ++starts;
    }
    posted.push_back(message);
    return true;
  }
  void Stop() override {
    if (running) {
      ++stops;
    }
    running = false;
    posted.clear();  // a stopped worker answers nothing more
  }

  // What the question waiting first asks ("prepare", "hint", "prove").
  std::string NextAsk() const {
    return posted.empty() ? "" : SolverMessage::Json::parse(posted.front())["ask"].get<std::string>();
  }

  std::deque<std::string> posted;
  bool running = false;
  bool canStart = true;
  int starts = 0;
  int stops = 0;
};

class RemoteSolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    dir_ = fs::temp_directory_path() / ("remote-solver-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    game::ContentErrors errors;
    levels_ = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), errors).value();
    host_ = std::make_unique<tools::SolverWorkerHost>(levels_, dir_ / "scratch");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    engine::Log::SetStderrEnabled(true);
  }

  // The worker answers the question waiting first.
  void AnswerNext() {
    ASSERT_FALSE(worker_.posted.empty());
    const std::string question = worker_.posted.front();
    worker_.posted.pop_front();
    solver_.Received(host_->Answer(question));
  }
  void AnswerAll() {
    while (!worker_.posted.empty()) {
      AnswerNext();
    }
  }

  // The board's fingerprint where `taps` lead on campaign level `scene`, as the game takes it.
  HintService::Question QuestionOn(int scene, const std::vector<engine::Vector2>& taps) {
    tools::SolverWorld world(levels_[static_cast<std::size_t>(scene) - 1], tools::kSearchPace,
                             tools::WorldBuild::RulesOnly);
    game::ContentErrors errors;
    EXPECT_TRUE(world.Open(errors)) << errors.ToString();
    EXPECT_EQ(world.Restart(taps), tools::TapOutcome::Ready);
    HintService::Question question;
    question.scene = scene;
    for (const engine::Vector2& tap : taps) {
      question.taps.emplace_back(tap.x, 0.0f, tap.y);
    }
    question.fingerprint = world.Fingerprint();
    return question;
  }

  // What the desktop's service answers, from the level's graph.
  HintService::Answer DesktopAnswer(const HintService::Question& question) {
    tools::SolverHintService desktop(levels_);
    const std::atomic<bool> never{false};
    desktop.Prepare(question.scene, never);
    HintService::Answer expected;
    EXPECT_TRUE(desktop.Lookup(question, expected));
    EXPECT_EQ(expected.outcome, HintService::Outcome::Tap);
    return expected;
  }

  std::unique_ptr<game::EditorSession> Corner(const std::string& name) {
    auto session = std::make_unique<game::EditorSession>(dir_ / name, game::EditorLevel{}, &solver_);
    editortest::BuildCorner(session->editor());
    return session;
  }

  fs::path dir_;
  std::vector<fs::path> levels_;
  std::unique_ptr<tools::SolverWorkerHost> host_;
  TestWorker worker_;
  RemoteSolver solver_{worker_};
};

// The hint on campaign levels, from their start and a tap in: the tap the desktop's service marks (from
// the level's graph, prepared first, as on the desktop), answered from the graph in the worker too.
TEST_F(RemoteSolverTest, TheHintIsTheTapTheDesktopsServiceMarks) {
  const struct {
    int scene;
    std::vector<engine::Vector2> taps;
  } cases[] = {{2, {}}, {3, {}}, {5, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    const HintService::Question question = QuestionOn(c.scene, c.taps);
    const HintService::Answer expected = DesktopAnswer(question);

    game::HintInstall install(&solver_);
    install.Prepare(c.scene);
    const auto asked = install.Ask(question);
    EXPECT_EQ(worker_.NextAsk(), "prepare");
    AnswerAll();
    ASSERT_TRUE(asked->done);
    EXPECT_EQ(asked->answer.outcome, HintService::Outcome::Tap);
    EXPECT_EQ(asked->answer.tap, expected.tap);
    EXPECT_TRUE(asked->lookedUp) << "the live position is in the worker's graph";
  }
}

// The proof of a level saved in the editor: what the desktop's proof service finds, line for line.
TEST_F(RemoteSolverTest, TheProofIsTheDesktopsProof) {
  const struct {
    const char* why;
    void (*edit)(game::LevelEditor&);
    LevelProof::Outcome outcome;
  } cases[] = {
      {"solved", [](game::LevelEditor&) {}, LevelProof::Outcome::Solved},
      {"the goal cut off", [](game::LevelEditor& e) { EXPECT_TRUE(e.ToggleLink({2, 1}, {2, 2})); },
       LevelProof::Outcome::Unsolvable},
      {"an enemy on an inactive tile",
       [](game::LevelEditor& e) {
         EXPECT_TRUE(e.SetActive({2, 1}, false));
         EXPECT_TRUE(e.PlaceEnemy({2, 1}, game::Character::CharacterClass::Thief, game::Direction::Left,
                                  game::Behavior::DontMove));
       },
       LevelProof::Outcome::Invalid},
  };
  int saved = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    auto session = Corner("level-" + std::to_string(saved++) + ".json");
    c.edit(session->editor());
    ASSERT_TRUE(session->Save()) << session->saveError();
    EXPECT_TRUE(session->proving());
    const std::string text = SolverMessage::Json::parse(worker_.posted.front())["text"].get<std::string>();
    AnswerNext();
    session->Update();
    ASSERT_TRUE(session->proof().has_value());
    tools::SolverProofService desktop;
    const LevelProof expected = desktop.Prove(text, std::atomic<bool>{false});
    EXPECT_EQ(session->proof()->outcome, c.outcome) << session->ProofText();
    EXPECT_EQ(session->ProofText(), expected.Text());
    EXPECT_EQ(session->proof()->taps, expected.taps);
    EXPECT_EQ(session->proof()->jsonPath, expected.jsonPath);
    if (c.outcome == LevelProof::Outcome::Invalid) {
      ASSERT_TRUE(session->errorPlace().has_value());
      EXPECT_EQ(*session->errorPlace(), (EditorCell{2, 1}));
    }
  }
  EXPECT_EQ(worker_.stops, 0);
}

// A newer save while the worker proves the one before: that proof ends with its worker, the newer one goes
// to a new worker and is the one shown; an answer the old worker still sent is not taken for it.
TEST_F(RemoteSolverTest, ANewerSaveEndsTheProofBeforeItWithItsWorker) {
  auto session = Corner("mine.json");
  ASSERT_TRUE(session->Save());
  const std::string first = worker_.posted.front();
  ASSERT_TRUE(session->editor().ToggleLink({2, 1}, {2, 2}));
  ASSERT_TRUE(session->Save());
  EXPECT_EQ(worker_.stops, 1);
  EXPECT_EQ(worker_.starts, 2);
  ASSERT_EQ(worker_.posted.size(), 1u);
  solver_.Received(host_->Answer(first));  // late, from the worker that was stopped
  session->Update();
  EXPECT_FALSE(session->proof().has_value());
  EXPECT_TRUE(session->proving());
  AnswerNext();
  session->Update();
  ASSERT_TRUE(session->proof().has_value());
  EXPECT_EQ(session->ProofText(), "unsolvable within 60 taps");
}

// Questions no longer wanted: one still queued is never sent; a hint's question the worker is on runs to
// its end (the worker keeps the level's graph) and its answer is dropped; a preparation the worker is on
// ends with it, and the level's graph is built again before the next hint on that level.
TEST_F(RemoteSolverTest, AQuestionNoLongerWantedIsDroppedOrEndsWithItsWorker) {
  game::HintInstall install(&solver_);
  install.Prepare(2);
  const auto first = install.Ask(QuestionOn(2, {}));
  const auto second = install.Ask(QuestionOn(2, {}));
  first->cancel = true;  // the player moved: a second request replaces it
  solver_.Poll();
  EXPECT_TRUE(first->done);
  EXPECT_EQ(first->answer.outcome, HintService::Outcome::Cancelled);
  AnswerNext();  // the preparation
  EXPECT_EQ(worker_.NextAsk(), "hint");
  AnswerAll();
  EXPECT_EQ(second->answer.outcome, HintService::Outcome::Tap);
  EXPECT_EQ(worker_.stops, 0);

  const auto third = install.Ask(QuestionOn(2, {}));
  third->cancel = true;  // while the worker is on it
  solver_.Poll();
  EXPECT_EQ(worker_.stops, 0) << "a hint's question runs to its end";
  AnswerNext();
  EXPECT_TRUE(third->done);
  EXPECT_EQ(third->answer.outcome, HintService::Outcome::Cancelled);

  install.Prepare(3);  // another level, then the editor saves while the worker builds its graph
  auto session = Corner("mine.json");
  ASSERT_TRUE(session->Save());
  EXPECT_EQ(worker_.NextAsk(), "prepare");
  ASSERT_TRUE(session->editor().PlaceTile({0, 1}));
  ASSERT_TRUE(session->Save());
  EXPECT_EQ(worker_.stops, 0) << "the preparation of the level played is still wanted";
  AnswerNext();  // level 3's graph
  EXPECT_EQ(worker_.NextAsk(), "prove");
  EXPECT_EQ(worker_.posted.size(), 1u) << "the save replaced before it was sent is never sent";
  AnswerAll();
  session->Update();
  EXPECT_TRUE(session->proof().has_value());

  install.Prepare(5);  // level 5 is left for level 2 while its graph is built
  EXPECT_EQ(worker_.NextAsk(), "prepare");
  install.Prepare(2);
  EXPECT_EQ(worker_.stops, 1);
  const auto fourth = install.Ask(QuestionOn(2, {}));
  AnswerAll();
  EXPECT_EQ(fourth->answer.outcome, HintService::Outcome::Tap);
  EXPECT_TRUE(fourth->lookedUp);

  // A proof ends the worker that held level 2's graph: the next hint on level 2 has it built again first.
  ASSERT_TRUE(session->editor().PlaceTile({1, 1}));
  ASSERT_TRUE(session->Save());
  ASSERT_TRUE(session->editor().PlaceTile({0, 2}));
  ASSERT_TRUE(session->Save());
  EXPECT_EQ(worker_.stops, 2);
  AnswerAll();
  const auto fifth = install.Ask(QuestionOn(2, {}));
  EXPECT_EQ(worker_.NextAsk(), "prepare");
  AnswerAll();
  EXPECT_EQ(fifth->answer.outcome, HintService::Outcome::Tap);
  EXPECT_TRUE(fifth->lookedUp);
}

// A worker that cannot start, stops, or sends what is not the answer: the question fails (the game says
// it cannot help), never a tap or a proof it did not find; the next question starts a new worker.
TEST_F(RemoteSolverTest, AWorkerThatFailsMakesTheQuestionFailAndNeverGivesAWrongAnswer) {
  // `answer`: what the worker sends in place of the answer, after {"id": N; none: the worker stops.
  const struct {
    const char* why;
    bool starts;
    const char* answer;
  } cases[] = {
      {"it cannot start", false, nullptr},
      {"it dies", true, nullptr},
      {"its answer is not JSON", true, R"(,"answer":"hint","outcome":"tap",)"},
      {"its answer has an unknown outcome", true, R"(,"answer":"hint","outcome":"maybe","tap":[1,0],"lookedUp":true})"},
      {"its answer has no tap", true, R"(,"answer":"hint","outcome":"tap","lookedUp":true})"},
      {"it could not read the question", true, R"(,"answer":"error","message":"no such scene"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TestWorker worker;
    worker.canStart = c.starts;
    RemoteSolver solver(worker);
    {
      game::HintInstall install(&solver);
      const auto asked = install.Ask(QuestionOn(2, {}));
      if (c.starts) {
        ASSERT_EQ(worker.NextAsk(), "hint");
        const auto id = SolverMessage::Json::parse(worker.posted.front())["id"].get<std::uint64_t>();
        worker.posted.clear();
        if (c.answer != nullptr) {
          solver.Received("{\"id\":" + std::to_string(id) + c.answer);
        } else {
          solver.Stopped("out of memory");
        }
      }
      ASSERT_TRUE(asked->done);
      EXPECT_EQ(asked->answer.outcome, HintService::Outcome::Failed);
    }
    auto session = std::make_unique<game::EditorSession>(dir_ / "failing.json", game::EditorLevel{}, &solver);
    ASSERT_TRUE(session->editor().PlaceTile({0, 0}));
    ASSERT_TRUE(session->Save());
    if (c.starts) {
      worker.posted.clear();
      solver.Stopped("killed");
    }
    session->Update();
    ASSERT_TRUE(session->proof().has_value());
    EXPECT_EQ(session->proof()->outcome, LevelProof::Outcome::Failed);
    EXPECT_FALSE(session->ProofText().empty());
  }
}

// A level played from outside the campaign (the editor's test play, My levels): its text goes with the
// questions on its scene, and the worker answers for that level, not for what the scene was before.
TEST_F(RemoteSolverTest, ALevelFromOutsideTheCampaignIsAnsweredForItsOwnText) {
  const int scene = static_cast<int>(levels_.size()) + 1;
  const fs::path file = dir_ / "outside.json";
  game::HintInstall install(&solver_);
  for (const int level : {2, 3}) {
    SCOPED_TRACE(level);
    fs::copy_file(levels_[static_cast<std::size_t>(level) - 1], file, fs::copy_options::overwrite_existing);
    install.SetSceneFile(scene, file);
    install.Prepare(scene);
    HintService::Question question = QuestionOn(level, {});
    const HintService::Answer expected = DesktopAnswer(question);
    question.scene = scene;
    const auto asked = install.Ask(question);
    EXPECT_TRUE(SolverMessage::Json::parse(worker_.posted.front()).contains("level"));
    AnswerAll();
    EXPECT_EQ(asked->answer.outcome, HintService::Outcome::Tap);
    EXPECT_EQ(asked->answer.tap, expected.tap);
    EXPECT_TRUE(asked->lookedUp);
  }
}

TEST(SolverMessageTest, BytesGoAsHexAndOnlyHexComesBack) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(static_cast<char>(i));
  }
  std::string back;
  ASSERT_TRUE(SolverMessage::FromHex(SolverMessage::Hex(bytes), back));
  EXPECT_EQ(back, bytes);
  for (const char* bad : {"0", "0g", "AB", "1 ", "-1"}) {
    EXPECT_FALSE(SolverMessage::FromHex(bad, back)) << bad;
  }
}

}  // namespace
