// The commands' exit codes.
#include "tools/ExitCode.h"

namespace tools {

// A single unreadable entry decides the code, however many other problems stand beside it. There
// is no path to kSuccess, so this is for callers that have already failed.
int ExitCode::ForErrors(const game::ContentErrors& errors) {
  return errors.AnyUnreadable() ? kBadInput : kLevelFailed;
}

const char* ExitCode::Table() {
  return "Exit codes (every command):\n"
         "  0  success (replay: the report is printed, whatever the run's result)\n"
         "  1  the level failed: its file has problems, check found a fault, solve found no answer\n"
         "  2  bad usage or unreadable input: a wrong option or value, no such level, a file that cannot "
         "be read";
}

}  // namespace tools
