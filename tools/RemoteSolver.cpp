// The game's side of the solver worker: its queue of questions and the answers taken back.
#include "tools/RemoteSolver.h"

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "tools/SolverMessage.h"

namespace tools {

using Json = SolverMessage::Json;

// The channel is held by reference, so it must outlive this object. No worker is started here; the
// first question posted does that.
RemoteSolver::RemoteSolver(Channel& channel) : channel_(channel) {}

bool RemoteSolver::Dispatch(const std::shared_ptr<HintService::Job>& job, bool prepare) {
  Item item;
  item.id = nextId_++;
  item.kind = prepare ? Kind::Prepare : Kind::Hint;
  item.scene = job->question.scene;
  item.hint = job;
  if (prepare) {
    // Kept after the preparation is answered too: PreparedScene reads it to tell whether a later
    // hint needs the level's graph built again on a new worker.
    prepared_ = job;
  }
  queue_.push_back(std::move(item));
  Pump();
  return true;
}

// Pump may post at once and, when no worker can be started, fail the job before this returns, so a
// caller can find it already done.
bool RemoteSolver::Dispatch(const std::shared_ptr<LevelProofService::Job>& job) {
  Item item;
  item.id = nextId_++;
  item.kind = Kind::Prove;
  item.proof = job;
  queue_.push_back(std::move(item));
  Pump();
  return true;
}

// The file is read once, here, so later changes on disk reach the worker only after another call
// for the same scene, which replaces the text.
void RemoteSolver::SetSceneFile(int scene, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in && !in.eof()) {
    text.clear();  // unreadable: the worker is told an empty level, and its answer is that it cannot help
  }
  levels_[scene] = std::move(text);
}

game::HintService::Answer RemoteSolver::Solve(const Question&, const std::atomic<bool>&) {
  return {};  // Failed
}

game::LevelProof RemoteSolver::Prove(const std::string&, const std::atomic<bool>&) {
  game::LevelProof proof;
  proof.message = "the level is proven by the solver's worker only";
  return proof;
}

int RemoteSolver::PreparedScene() const {
  return prepared_ != nullptr && !prepared_->cancel ? prepared_->question.scene : 0;
}

bool RemoteSolver::Cancelled(const Item& item) const {
  if (item.hint != nullptr) {
    return item.hint->cancel;
  }
  if (item.proof != nullptr) {
    return item.proof->cancel;
  }
  return PreparedScene() != item.scene;  // a preparation made again for the worker, until the level is left
}

// The result is written before done is set; keep that order, since done announces a finished
// result. A preparation that Pump made itself has no job, so nothing happens for it.
void RemoteSolver::End(Item& item, bool failed, const std::string& why) {
  if (item.hint != nullptr) {
    item.hint->answer = Answer{};
    item.hint->answer.outcome = failed ? Outcome::Failed : Outcome::Cancelled;
    item.hint->done = true;
  }
  if (item.proof != nullptr) {
    item.proof->proof = game::LevelProof{};
    item.proof->proof.outcome = failed ? game::LevelProof::Outcome::Failed : game::LevelProof::Outcome::Cancelled;
    item.proof->proof.maxTaps = kMaxTaps;
    item.proof->proof.message = why;
    item.proof->done = true;
  }
}

// A job's cancel flag can change between calls without any notice to this class, so it is looked
// at again here.
void RemoteSolver::Poll() {
  if (!queue_.empty() || asked_) {
    Pump();
  }
}

// Drops what is no longer wanted, then sends the next question if none is out. Dispatch, Poll and
// Received all end here, which keeps at most one question with the worker.
void RemoteSolver::Pump() {
  for (auto it = queue_.begin(); it != queue_.end();) {
    if (Cancelled(*it)) {
      End(*it, false, "");
      it = queue_.erase(it);
    } else {
      ++it;
    }
  }
  if (asked_ && asked_->kind != Kind::Hint && Cancelled(*asked_)) {
    // Its worker's work is of no use now: the worker ends with it.
    channel_.Stop();
    running_ = false;
    workerScene_ = 0;
    End(*asked_, false, "");
    asked_.reset();
  }
  if (asked_ || queue_.empty()) {
    return;
  }
  Item next = std::move(queue_.front());
  queue_.pop_front();
  // For example, scene 31 is prepared and a proof is then cancelled while out, which sets
  // workerScene_ to 0. The next hint for 31 goes back to the front and a preparation is sent
  // instead; once that is answered, workerScene_ is 31 and the hint goes out.
  if (next.kind == Kind::Hint && next.scene == PreparedScene() && workerScene_ != next.scene) {
    // A new worker has not got the level's graph that the last one had: it builds it again first.
    Item again;
    again.id = nextId_++;
    again.kind = Kind::Prepare;
    again.scene = next.scene;
    queue_.push_front(std::move(next));
    next = std::move(again);
  }
  // Built before the item is moved into asked_, which leaves next without its job.
  const std::string message = MessageOf(next);
  if (next.kind == Kind::Prepare) {
    workerScene_ = next.scene;
  }
  // Set before posting, so that Stopped also fails this question when no worker can be started.
  asked_ = std::move(next);
  if (!channel_.Post(message)) {
    Stopped("no solver worker could be started");
    return;
  }
  running_ = true;
}

std::string RemoteSolver::MessageOf(const Item& item) const {
  Json message;
  switch (item.kind) {
    case Kind::Prepare:
      message = SolverMessage::Question(item.id, SolverMessage::kPrepare);
      message["scene"] = item.scene;
      break;
    case Kind::Hint:
      message = SolverMessage::Question(item.id, SolverMessage::kHint);
      SolverMessage::PutHintQuestion(message, item.hint->question);
      break;
    case Kind::Prove:
      message = SolverMessage::Question(item.id, SolverMessage::kProve);
      message["text"] = item.proof->text;
      break;
  }
  // Scenes without a stored text go out with their number alone.
  if (item.kind != Kind::Prove) {
    const auto level = levels_.find(item.scene);
    if (level != levels_.end()) {
      message["level"] = level->second;
    }
  }
  // With the replace handler, bytes that are not valid UTF-8 in a level's text become replacement
  // characters; the default handler would throw.
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void RemoteSolver::Received(const std::string& text) {
  // The last argument turns exceptions off: text that is not JSON gives a discarded value, tested
  // below.
  const Json message = Json::parse(text, nullptr, false);
  std::uint64_t id = 0;
  std::string kind;
  if (message.is_discarded() || !SolverMessage::Header(message, "answer", id, kind)) {
    Stopped("it sent what is not an answer: " + text.substr(0, 200));
    return;
  }
  if (!asked_ || asked_->id != id) {
    // An answer is only ever taken for the question it names (one from a worker since stopped is not).
    engine::Log::Warning("The solver's worker answered question " + std::to_string(id) + ", which is not out");
    return;
  }
  Item item = std::move(*asked_);
  // Moving from an optional leaves it engaged, so it must be reset, or Pump below would think a
  // question is still out.
  asked_.reset();
  const bool wanted = !Cancelled(item);
  std::string problem;
  if (kind == SolverMessage::kError) {
    const auto why = message.find("message");
    problem = why != message.end() && why->is_string() ? why->get<std::string>() : "no reason given";
    engine::Log::Warning("The solver's worker could not answer: " + problem);
  }
  bool read = problem.empty();
  switch (item.kind) {
    case Kind::Prepare:
      read = read && kind == SolverMessage::kPrepared;
      if (item.hint != nullptr) {
        // A preparation carries no answer, so done says only that it is over, even when it failed.
        item.hint->done = true;
      }
      if (!read) {
        workerScene_ = 0;
      }
      break;
    case Kind::Hint: {
      Answer answer;
      bool lookedUp = false;
      read = read && kind == SolverMessage::kHint && SolverMessage::GetHintAnswer(message, answer, lookedUp);
      if (read && wanted) {
        item.hint->answer = answer;
        item.hint->lookedUp = lookedUp;
        item.hint->done = true;
      } else {
        End(item, wanted, problem);  // failed when still wanted, else cancelled
      }
      break;
    }
    case Kind::Prove: {
      game::LevelProof proof;
      read = read && kind == SolverMessage::kProof && SolverMessage::GetProof(message, proof);
      if (read && wanted) {
        item.proof->proof = std::move(proof);
        item.proof->done = true;
      } else {
        End(item, wanted, problem.empty() ? "the solver's worker gave an answer that could not be read" : problem);
      }
      break;
    }
  }
  // An error with a reason was logged above, so only answers of the wrong kind or shape are logged
  // here.
  if (!read && problem.empty()) {
    engine::Log::Warning("The solver's worker gave an answer that could not be read: " + text.substr(0, 200));
  }
  Pump();
}

// Fails the question that is out and all those queued. prepared_ stays, so a later hint for that
// level has its graph prepared again on a new worker.
void RemoteSolver::Stopped(const std::string& why) {
  engine::Log::Warning("The solver's worker stopped: " + why);
  channel_.Stop();
  running_ = false;
  workerScene_ = 0;
  const std::string problem = "the solver's worker stopped: " + why;
  if (asked_) {
    End(*asked_, true, problem);
    asked_.reset();
  }
  for (Item& item : queue_) {
    End(item, true, problem);
  }
  queue_.clear();
}

}  // namespace tools
