// The exit codes every command shares, and the table of them that the help texts print.
#pragma once

#include "game/content/ContentError.h"

namespace tools {

class ExitCode {
 public:
  static constexpr int kSuccess = 0;
  // The level failed: its file has problems, a check found a fault, or no answer clears it.
  static constexpr int kLevelFailed = 1;
  // Bad usage or unreadable input: an option or argument that makes no sense, no such level, a file
  // that cannot be read.
  static constexpr int kBadInput = 2;

  // The code for a level that could not be run for `errors`: kBadInput when one of them is about input
  // that could not be used at all, else kLevelFailed.
  static int ForErrors(const game::ContentErrors& errors);

  // "Exit codes: ..." for the end of every command's help.
  static const char* Table();
};

}  // namespace tools
