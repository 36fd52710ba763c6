// Questions to the solver's Web Worker; its answers come back through bm_solver_received (WebGame.cpp).
#include "app/WebSolverChannel.h"

extern "C" {
// Posts a question to the worker, starting it first when none runs; 0 when no worker can be started.
int bm_solver_post(const char* message);
// Ends the worker at once.
void bm_solver_stop();
}

namespace app {

bool WebSolverChannel::Post(const std::string& message) { return bm_solver_post(message.c_str()) != 0; }

void WebSolverChannel::Stop() { bm_solver_stop(); }

}  // namespace app
