// The program in its solver mode, inside the solver's Web Worker: no window, sound or storage, only the
// campaign from the packed content and the solver answering the game's questions (SolverWorkerHost). The
// worker's script calls the two functions below; main() is never run there.
#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/content/Campaign.h"
#include "tools/SolverWorkerHost.h"

namespace {

std::unique_ptr<tools::SolverWorkerHost>& Host() {
  static std::unique_ptr<tools::SolverWorkerHost> host;
  return host;
}

std::string& AnswerText() {
  static std::string text;
  return text;
}

}  // namespace

extern "C" {

// Reads the campaign; 0 when it cannot be read (the worker then says it stopped).
EMSCRIPTEN_KEEPALIVE int bm_solver_open() {
  game::ContentErrors errors;
  const std::optional<game::Campaign> campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  if (!campaign) {
    engine::Log::Error(errors.ToString());
    return 0;
  }
  Host() = std::make_unique<tools::SolverWorkerHost>(campaign->levels(), "/solver");
  return 1;
}

// One question (SolverMessage), answered before it returns.
EMSCRIPTEN_KEEPALIVE const char* bm_solver_answer(const char* question) {
  if (Host() == nullptr) {
    return "{\"id\":0,\"answer\":\"error\",\"message\":\"the solver was not opened\"}";
  }
  AnswerText() = Host()->Answer(question != nullptr ? question : "");
  return AnswerText().c_str();
}

}  // extern "C"
