// The browser's way to the solver worker: a Web Worker (solver-worker.js) running a second copy of this
// program in its solver mode, reached by postMessage through the page's library (bm_solver_post).
#pragma once

#include "tools/RemoteSolver.h"

namespace app {

class WebSolverChannel final : public tools::RemoteSolver::Channel {
 public:
  bool Post(const std::string& message) override;
  void Stop() override;
};

}  // namespace app
