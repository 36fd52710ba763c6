// The solve command's arguments and output.
#include "tools/solver/SolveCommand.h"

#include <cmath>
#include <sstream>

#include "tools/ExitCode.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"

namespace tools {
namespace {

// Board points are whole units; anything else is printed as it is.
nlohmann::ordered_json Coordinate(float value) {
  // A whole value is stored as an integer because the JSON library writes a float 3 as 3.0; 2.5
  // stays a float.
  if (std::nearbyint(value) == value) {
    return static_cast<long long>(value);
  }
  return value;
}

// Going through an integer also keeps large whole values in plain digits: a stream at its default
// precision would write the float 1000000 as 1e+06.
std::string FormatCoordinate(float value) {
  std::ostringstream text;
  if (std::nearbyint(value) == value) {
    text << static_cast<long long>(value);
  } else {
    text << value;
  }
  return text.str();
}

}  // namespace

// Gives the form that --taps reads, such as "3,4 5,6", so an answer can be passed back in. The
// vector's y is the board's z, and an empty list gives an empty string.
std::string SolveCommand::FormatTaps(const std::vector<engine::Vector2>& taps) {
  std::string text;
  for (const engine::Vector2& tap : taps) {
    if (!text.empty()) {
      text += ' ';
    }
    text += FormatCoordinate(tap.x) + "," + FormatCoordinate(tap.y);
  }
  return text;
}

// Keys come out in the order they are set here. "problem" is present only when there is one, so a
// reader must allow for its absence.
nlohmann::ordered_json SolveCommand::ToJson(const SolveReport& report) {
  nlohmann::ordered_json json;
  json["result"] = Solver::ResultName(report.result);
  nlohmann::ordered_json taps = nlohmann::ordered_json::array();
  for (const engine::Vector2& tap : report.taps) {
    taps.push_back(nlohmann::ordered_json::array({Coordinate(tap.x), Coordinate(tap.y)}));
  }
  json["taps"] = std::move(taps);
  json["length"] = report.taps.size();
  json["states"] = report.states;
  // Rounded to milliseconds: 0.12345 becomes 123.45, then 123, then 0.123.
  json["seconds"] = std::round(report.seconds * 1000.0) / 1000.0;
  json["expanded"] = report.expanded;
  json["tapsPlayed"] = report.tapsPlayed;
  json["loads"] = report.loads;
  json["frames"] = report.frames;
  json["threads"] = report.threads;
  if (!report.problem.empty()) {
    json["problem"] = report.problem;
  }
  return json;
}

// Arguments are checked before the level is looked up, and the level before the solver is built,
// so bad input costs no search. Results go to `out` and messages to `err`, which keeps the JSON
// output parseable.
int SolveCommand::Run(const SolveOptions& options, std::ostream& out, std::ostream& err) {
  const auto taps = ReplayRunner::ParseTaps(options.taps);
  if (!taps) {
    err << "solve: --taps \"" << options.taps << "\" is not a list of board points \"x,z x,z ...\" (each from -"
        << static_cast<long long>(ReplayRunner::kMaxCoordinate) << " to "
        << static_cast<long long>(ReplayRunner::kMaxCoordinate) << ")\n";
    return ExitCode::kBadInput;
  }
  // Zero is accepted; only a negative limit is refused.
  if (options.maxTaps < 0) {
    err << "solve: --max-taps " << options.maxTaps << " is not a number of taps\n";
    return ExitCode::kBadInput;
  }
  game::ContentErrors errors;
  const auto levelFile = LevelArgument::Resolve(options.level, options.contentDir, errors);
  if (!levelFile) {
    err << errors.ToString() << "\n";
    return ExitCode::ForErrors(errors);
  }
  SolverSettings settings;
  settings.startTaps = *taps;
  settings.maxTaps = options.maxTaps;
  settings.threads = options.threads;
  Solver solver(*levelFile, settings);
  SolveReport report;
  // False means there is no result to print, and the exit code comes from the errors. A search
  // that merely finds no answer passes here and is told apart by `report.result`.
  if (!solver.Solve(report, errors)) {
    err << errors.ToString() << "\n";
    return ExitCode::ForErrors(errors);
  }
  if (options.json) {
    // Dumped without indentation, so the whole report is one line.
    out << ToJson(report).dump() << "\n";
  } else {
    out << Solver::ResultName(report.result);
    if (report.result == SolveResult::Solved) {
      out << " in " << report.taps.size() << (report.taps.size() == 1 ? " tap" : " taps") << ": "
          << FormatTaps(report.taps);
    } else if (report.result == SolveResult::Unsolvable) {
      // The limit is named because the result speaks only for sequences up to that length.
      out << ": no sequence of at most " << options.maxTaps << " taps clears the level";
    }
    out << "\n";
    out << "states: " << report.states << ", time: " << std::round(report.seconds * 1000.0) / 1000.0 << " s\n";
  }
  // Written in both output modes, and it does not change the exit code, which depends on the
  // result alone.
  if (!report.problem.empty()) {
    err << "solve: " << levelFile->string() << ": " << report.problem << "\n";
  }
  // A level already cleared needs no taps and counts as success; every other unsolved result
  // returns 1, so a script can branch on the exit code.
  const bool good = report.result == SolveResult::Solved || report.result == SolveResult::ClearedAlready;
  return good ? 0 : 1;
}

}  // namespace tools
