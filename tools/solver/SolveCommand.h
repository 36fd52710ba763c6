// `bracken-marches solve`: the shortest tap sequence that clears a level, printed for a level designer or as JSON.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "nlohmann/json.hpp"
#include "tools/solver/Solver.h"

namespace tools {

struct SolveOptions {
  std::string level;  // a level file or a campaign index
  std::filesystem::path contentDir;
  std::string taps;  // "x,z x,z ...": where the search starts
  int maxTaps = 60;
  int threads = 0;  // 0: one per core
  bool json = false;
};

class SolveCommand {
 public:
  // Exit code (see ExitCode): 0 solved or cleared already; 1 unsolvable, hero dead, a level file with
  // problems or a failed search; 2 a bad argument, no such level or a file that cannot be read.
  static int Run(const SolveOptions& options, std::ostream& out, std::ostream& err);
  // {"result", "taps": [[x, z], ...], "length", "states", "seconds"}
  static nlohmann::ordered_json ToJson(const SolveReport& report);
  // "x,z x,z ...", as --taps takes them.
  static std::string FormatTaps(const std::vector<engine::Vector2>& taps);
};

}  // namespace tools
