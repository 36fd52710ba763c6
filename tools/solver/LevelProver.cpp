// Proofs of levels and their table.
#include "tools/solver/LevelProver.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iomanip>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "game/content/LevelLoader.h"
#include "tools/solver/PositionGraph.h"

namespace tools {
namespace {

// Only 1 takes the singular: "1 tap", but "0 taps" and "12 taps".
std::string Taps(int count) { return std::to_string(count) + (count == 1 ? " tap" : " taps"); }

// Rounds to whole milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
double Rounded(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// Anything other than complete or capped is named "failed".
const char* GraphName(PositionGraph::Status status) {
  switch (status) {
    case PositionGraph::Status::Complete:
      return "complete";
    case PositionGraph::Status::Capped:
      return "capped";
    default:
      return "failed";
  }
}

// The level's whole graph within the tap limit, for the table.
void CountPositions(LevelProof& proof, int maxTaps) {
  PositionGraphLimits limits;
  limits.maxTaps = maxTaps;
  PositionGraph graph(proof.level.file, limits);
  game::ContentErrors errors;
  // These errors stay local: a build that fails shows only in the graph's name, and does not
  // change the solver's result.
  graph.Build(errors);
  proof.graph = GraphName(graph.status());
  // Without a finished graph both counts stay unset, which the table prints as "-" and the JSON as
  // null.
  if (graph.done()) {
    proof.reachable = static_cast<std::int64_t>(graph.size());
    proof.deadEnds = graph.deadEnds();
  }
}

}  // namespace

// A recorded solution shorter than the solver's contradicts the search: recorded 5 against
// shortest 6 is not proven, 6 or 7 is. Without a recorded solution, being solved is enough.
bool LevelProof::proven() const {
  return result == SolveResult::Solved && (!recorded || !shortest || *recorded >= *shortest);
}

// Loads the level for its title and recorded solution, then lets the solver read the same file by
// itself. Either failing returns early with the errors as `problem` and no counts.
LevelProof LevelProver::Prove(const LevelToProve& level, int maxTaps, bool graph) {
  LevelProof proof;
  proof.level = level;
  game::ContentErrors errors;
  const auto data = game::LevelLoader::Load(level.file, errors);
  if (!data) {
    proof.problem = errors.ToString();
    return proof;
  }
  proof.title = data->title;
  // An empty solution counts as none recorded, not as one of 0 taps.
  if (!data->solution.empty()) {
    proof.recorded = static_cast<int>(data->solution.size());
  }
  SolverSettings settings;
  settings.maxTaps = maxTaps;
  // ProveAll already runs several levels side by side, so each search keeps to one thread.
  settings.threads = 1;
  Solver solver(level.file, settings);
  SolveReport report;
  if (!solver.Solve(report, errors)) {
    proof.problem = errors.ToString();
    return proof;
  }
  proof.result = report.result;
  proof.states = report.states;
  proof.seconds = report.seconds;
  proof.problem = report.problem;
  // For any other result `shortest` stays unset, and the code that prints it relies on that.
  if (report.result == SolveResult::Solved) {
    proof.shortest = static_cast<int>(report.taps.size());
  }
  // The graph is independent of the solver's result: an unsolvable level has its positions counted
  // as well.
  if (graph) {
    CountPositions(proof, maxTaps);
  }
  return proof;
}

std::vector<LevelProof> LevelProver::ProveAll(const std::vector<LevelToProve>& levels, int threads, int maxTaps,
                                              const ThreadStarter& startThread, bool graphs) {
  // Sized before any thread starts: each worker writes only to the slots whose index it drew, so
  // no lock is needed, nothing is reallocated, and the proofs come out in the order of the levels
  // whichever ends first.
  std::vector<LevelProof> proofs(levels.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands out each index once; a worker that finishes a quick level simply
    // draws the next one.
    for (std::size_t i = next++; i < levels.size(); i = next++) {
      proofs[i] = Prove(levels[i], maxTaps, graphs);
    }
  };
  // Never more workers than levels: 8 threads for 3 levels make 3. An empty list still gives 1,
  // whose loop ends at once.
  const int workers = std::min(Solver::ThreadsFor(threads), static_cast<int>(std::max<std::size_t>(1, levels.size())));
  // Each proof runs its world on a thread of its own already; these threads, the calling one among them,
  // only wait for them.
  std::vector<std::thread> pool;
  // Counts from 1 because the calling thread is the first worker.
  for (int i = 1; i < workers; ++i) {
    try {
      pool.push_back(startThread ? startThread(work) : std::thread(work));
    } catch (const std::exception& e) {
      // At this point i is the number of workers there are, the calling one included: failing at i
      // = 2 of 4 means one started thread and this one. The shared index lets them take over the
      // levels of the rest.
      engine::Log::Warning("Only " + std::to_string(i) + " of " + std::to_string(workers) +
                           " proving threads could be started (" + e.what() + "): the proofs go on with those");
      break;
    }
  }
  // Since the calling thread works too, every level is drawn even if no other thread could be
  // started.
  work();
  for (std::thread& thread : pool) {
    // The workers hold references to this call's locals, so all of them must end before it
    // returns.
    thread.join();
  }
  return proofs;
}

// A solved level adds an error only when its recorded solution beats the solver's shortest, say 7
// taps against 9. A longer recorded solution is no error and is only marked in the summary and the
// table.
void LevelProver::AddProblems(const LevelProof& proof, int maxTaps, game::ContentErrors& errors) {
  const std::string file = proof.level.file.string();
  switch (proof.result) {
    case SolveResult::Solved:
      if (proof.recorded && proof.shortest && *proof.recorded < *proof.shortest) {
        errors.Add(file, "$.solution",
                   "the recorded solution takes " + Taps(*proof.recorded) + " but the solver's shortest takes " +
                       Taps(*proof.shortest) + ": the solver missed a way");
      }
      return;
    case SolveResult::Unsolvable:
      errors.Add(file, "", "the level cannot be cleared: no sequence of at most " + Taps(maxTaps) +
                               " from its start reaches the goal");
      return;
    case SolveResult::ClearedAlready:
    // These four leave the switch for the shared message below, which falls back on the result's
    // name when there is no problem text.
    case SolveResult::HeroDead:
    case SolveResult::Cancelled:
    case SolveResult::Failed:
      break;
  }
  errors.Add(file, "", "the level could not be proven: " +
                           (proof.problem.empty() ? std::string(Solver::ResultName(proof.result)) : proof.problem));
}

std::string LevelProver::Summary(const LevelProof& proof) {
  std::ostringstream text;
  if (proof.shortest) {
    text << "shortest " << Taps(*proof.shortest);
  } else {
    text << Solver::ResultName(proof.result);
  }
  if (proof.recorded) {
    text << ", recorded " << *proof.recorded;
    if (proof.recordedLonger()) {
      text << " (" << (*proof.recorded - *proof.shortest) << " more than the shortest)";
    }
  } else {
    text << ", no recorded solution";
  }
  text << ", " << proof.states << " states, " << Rounded(proof.seconds) << " s";
  return text.str();
}

nlohmann::ordered_json LevelProver::StatsJson(const std::vector<LevelProof>& proofs) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const LevelProof& proof : proofs) {
    nlohmann::ordered_json row;
    // A default-made JSON value is null: every row has the same keys, and a null stands for what
    // is not known.
    row["level"] = proof.level.index ? nlohmann::ordered_json(*proof.level.index) : nlohmann::ordered_json();
    row["title"] = proof.title;
    row["shortest"] = proof.shortest ? nlohmann::ordered_json(*proof.shortest) : nlohmann::ordered_json();
    row["recorded"] = proof.recorded ? nlohmann::ordered_json(*proof.recorded) : nlohmann::ordered_json();
    row["states"] = proof.states;
    row["seconds"] = Rounded(proof.seconds);
    row["reachable"] = proof.reachable ? nlohmann::ordered_json(*proof.reachable) : nlohmann::ordered_json();
    row["deadEnds"] = proof.deadEnds ? nlohmann::ordered_json(*proof.deadEnds) : nlohmann::ordered_json();
    row["graph"] = proof.graph.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(proof.graph);
    rows.push_back(std::move(row));
  }
  return rows;
}

void LevelProver::PrintStatsTable(const std::vector<LevelProof>& proofs, std::ostream& out) {
  // Starts at the length of the heading "title", so short titles cannot make the column narrower
  // than its heading.
  std::size_t titleWidth = 5;
  for (const LevelProof& proof : proofs) {
    titleWidth = std::max(titleWidth, proof.title.size());
  }
  const auto cell = [](const auto& value) { return value ? std::to_string(*value) : std::string("-"); };
  // One proof with a graph is enough to add the two graph columns to the heading and to every row.
  const bool graphs = std::any_of(proofs.begin(), proofs.end(), [](const LevelProof& proof) { return !proof.graph.empty(); });
  out << std::left << std::setw(7) << "level" << std::setw(static_cast<int>(titleWidth) + 2) << "title" << std::right
      << std::setw(9) << "shortest" << std::setw(10) << "recorded" << std::setw(9) << "states" << std::setw(9)
      << "seconds";
  if (graphs) {
    out << std::setw(11) << "reachable" << std::setw(11) << "dead ends";
  }
  out << "\n";
  double total = 0.0;
  bool flagged = false;
  for (const LevelProof& proof : proofs) {
    flagged = flagged || proof.recordedLonger();
    // The mark is " *" or two spaces, so the recorded numbers stay aligned: "14 *" above "12  ".
    // `flagged` prints the footnote only when a row has the mark.
    out << std::left << std::setw(7) << cell(proof.level.index) << std::setw(static_cast<int>(titleWidth) + 2)
        << proof.title << std::right << std::setw(9) << cell(proof.shortest) << std::setw(10)
        << (cell(proof.recorded) + (proof.recordedLonger() ? " *" : "  ")) << std::setw(9) << proof.states
        << std::setw(9) << std::fixed << std::setprecision(3) << proof.seconds << std::defaultfloat;
    if (graphs) {
      // A capped graph's count is a lower bound, shown as "1200+" and explained by the second
      // footnote.
      out << std::setw(11) << (cell(proof.reachable) + (proof.graph == "capped" ? "+" : "")) << std::setw(11)
          << cell(proof.deadEnds);
    }
    out << "\n";
    // Adds the unrounded seconds, so the total can differ slightly from the sum of the printed
    // ones. It covers the searches, not the building of the graphs.
    total += proof.seconds;
  }
  if (flagged) {
    out << "* the recorded solution takes more taps than the shortest\n";
  }
  if (std::any_of(proofs.begin(), proofs.end(), [](const LevelProof& proof) { return proof.graph == "capped"; })) {
    out << "+ the level's positions passed the graph's cap: counted are those found before it\n";
  }
  out << proofs.size() << (proofs.size() == 1 ? " level, " : " levels, ") << std::fixed << std::setprecision(3)
      << total << std::defaultfloat << " s of searching\n";
}

}  // namespace tools
