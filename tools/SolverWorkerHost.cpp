// The solver worker's answers.
#include "tools/SolverWorkerHost.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace tools {

// Both services must search on the calling thread: the hints are told so here, before the first
// question, and proofs_ through its initializer in the class.
SolverWorkerHost::SolverWorkerHost(std::vector<std::filesystem::path> levelFiles, std::filesystem::path scratch)
    : hints_(std::move(levelFiles)), scratch_(std::move(scratch)) {
  hints_.SearchOnCallingThread(true);
}

std::string SolverWorkerHost::Answer(const std::string& question) {
  // With exceptions turned off, text that is not JSON comes back as a discarded value, which is
  // tested before the header is read.
  Json message = Json::parse(question, nullptr, false);
  std::uint64_t id = 0;
  std::string ask;
  Json answer;
  if (message.is_discarded() || !SolverMessage::Header(message, "ask", id, ask)) {
    // The id is still 0 when no number could be read; a question that lacks only its "ask" gets
    // its own number back.
    answer = SolverMessage::Answer(id, SolverMessage::kError);
    answer["message"] = "the question could not be read";
  } else {
    answer = Handle(id, ask, message);
  }
  // Error texts can carry paths or pieces of the question. Bytes that are not valid UTF-8 are
  // replaced, because dump would otherwise throw and no answer would go out.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SolverWorkerHost::Json SolverWorkerHost::Handle(std::uint64_t id, const std::string& ask, const Json& question) {
  const auto error = [id](const std::string& why) {
    Json answer = SolverMessage::Answer(id, SolverMessage::kError);
    answer["message"] = why;
    return answer;
  };
  std::string problem;
  if (ask == SolverMessage::kProve) {
    const auto text = question.find("text");
    if (text == question.end() || !text->is_string()) {
      return error("the proof's question has no level text");
    }
    Json answer = SolverMessage::Answer(id, SolverMessage::kProof);
    SolverMessage::PutProof(answer, proofs_.Prove(text->get<std::string>(), never_));
    return answer;
  }
  if (ask == SolverMessage::kPrepare) {
    const auto scene = question.find("scene");
    if (scene == question.end() || !scene->is_number_integer()) {
      return error("the preparation names no scene");
    }
    const int index = scene->get<int>();
    // The level has to be taken before Prepare, so that the graph is built from the file this
    // question brought.
    if (!TakeLevel(index, question, problem)) {
      return error(problem);
    }
    hints_.Prepare(index, never_);
    Json answer = SolverMessage::Answer(id, SolverMessage::kPrepared);
    answer["scene"] = index;
    // The answer is "prepared" even when no graph came of it; this flag tells the game which it
    // was.
    answer["graph"] = hints_.graph(index) != nullptr;
    return answer;
  }
  if (ask == SolverMessage::kHint) {
    game::HintService::Question asked;
    if (!SolverMessage::GetHintQuestion(question, asked)) {
      return error("the hint's question could not be read");
    }
    if (!TakeLevel(asked.scene, question, problem)) {
      return error(problem);
    }
    game::HintService::Answer found;
    // The graph is asked first, and a search is run only when it has no answer. `lookedUp` goes
    // along so that the game can tell the two apart.
    const bool lookedUp = hints_.Lookup(asked, found);
    if (!lookedUp) {
      found = hints_.Solve(asked, never_);
    }
    Json answer = SolverMessage::Answer(id, SolverMessage::kHint);
    SolverMessage::PutHintAnswer(answer, found, lookedUp);
    return answer;
  }
  return error("no such question: " + ask);
}

// A question without a "level" is fine and leaves the scene's present file in use.
bool SolverWorkerHost::TakeLevel(int scene, const Json& question, std::string& problem) {
  const auto level = question.find("level");
  if (level == question.end()) {
    return true;
  }
  if (!level->is_string()) {
    problem = "the question's level is not a text";
    return false;
  }
  const std::string& text = level->get_ref<const std::string&>();
  const auto known = levels_.find(scene);
  if (known != levels_.end() && known->second == text) {
    return true;  // the same level as before: its graph still holds
  }
  // With an error code the call does not throw; if the directory is missing afterwards, the failed
  // write below reports it.
  std::error_code ec;
  std::filesystem::create_directories(scratch_, ec);
  const std::filesystem::path file = scratch_ / ("scene-" + std::to_string(scene) + ".json");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    problem = "the level could not be written to " + file.string();
    return false;
  }
  // Remembered only after the write succeeded, so a text that failed to be written is tried again
  // when it is next sent. The hints learn of the file once its whole content is flushed.
  levels_[scene] = text;
  hints_.SetSceneFile(scene, file);
  return true;
}

}  // namespace tools
