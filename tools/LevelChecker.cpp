// Level checks.
#include "tools/LevelChecker.h"

#include <system_error>

#include "game/content/LevelLoader.h"
#include "tools/ExitCode.h"
#include "tools/LevelArgument.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/LevelProver.h"

namespace tools {
namespace {
// A run that taps each step of a recorded solution.
ReplaySettings SolutionSettings(const std::filesystem::path& levelFile, const std::vector<engine::Vector3>& solution) {
  // Each step's x and z become one tap, in the recorded order; the height y is dropped because
  // taps are points on the board plane.
  ReplaySettings settings;
  settings.level = levelFile.string();
  for (const engine::Vector3& step : solution) {
    settings.taps.emplace_back(step.x, step.z);
  }
  return settings;
}

// Only "cleared" passes. Otherwise one error is added with the number of taps from the report
// beside the number of recorded steps, for instance "after 3 of 5 steps", which shows how far the
// run came.
bool SolutionReachesTheGoal(const std::filesystem::path& levelFile, std::size_t steps,
                            const ReplayRunner::Json& report, game::ContentErrors& errors) {
  const std::string result = report["result"].get<std::string>();
  if (result == "cleared") {
    return true;
  }
  const int taps = report["taps"].get<int>();
  errors.Add(levelFile.string(), "$.solution",
             "the recorded solution does not reach the goal: after " + std::to_string(taps) + " of " +
                 std::to_string(steps) + " steps the level is " +
                 (result == "dead" ? std::string("lost (a hero died)") : std::string("still being played")));
  return false;
}
}  // namespace

LevelChecker::LevelChecker(std::filesystem::path contentDir, ProofSettings proofs)
    : contentDir_(std::move(contentDir)), proofs_(proofs) {}

// The level passes three gates in order: it loads, it starts without logged errors, and its
// recorded solution clears it. The first gate that fails ends the check, and its problems are
// added to `errors`.
bool LevelChecker::CheckLevel(const std::filesystem::path& levelFile, game::ContentErrors& errors) {
  // The file is read and validated once, and the level built once: the run that starts it also plays its
  // recorded solution.
  auto level = game::LevelLoader::Load(levelFile, errors);
  if (!level) {
    return false;
  }
  ReplayRunner runner(SolutionSettings(levelFile, level->solution));
  game::ContentErrors runErrors;
  const bool ran = runner.Run(*level, runErrors);
  // Appended before `ran` is looked at, so that anything reported by a run that succeeded is kept
  // too.
  errors.Append(runErrors);
  if (!ran) {
    return false;
  }
  for (const std::string& text : runner.startErrors()) {
    errors.Add(levelFile.string(), "", "while starting the level: " + text);
  }
  // Start errors fail the level whatever its solution did. A level with no recorded solution
  // passes on a clean start alone, since there is no outcome to judge.
  if (!runner.startErrors().empty() || level->solution.empty()) {
    return runner.startErrors().empty();
  }
  return SolutionReachesTheGoal(levelFile, level->solution.size(), runner.report(), errors);
}

// Plays the given steps instead of those recorded in the file, and leaves the reading of the file
// to the runner. Unlike CheckLevel, it does not look at the errors logged while the level starts.
bool LevelChecker::PlaysSolution(const std::filesystem::path& levelFile, const std::vector<engine::Vector3>& solution,
                                 game::ContentErrors& errors) {
  ReplayRunner runner(SolutionSettings(levelFile, solution));
  game::ContentErrors runErrors;
  if (!runner.Run(runErrors)) {
    errors.Append(runErrors);
    return false;
  }
  return SolutionReachesTheGoal(levelFile, solution.size(), runner.report(), errors);
}

// Returns how many of the levels count as good, which Check compares with the number of files.
// With proofs switched off, each level passed in counts, since it has already passed CheckLevel.
int LevelChecker::ReportProofs(const std::vector<LevelToProve>& levels, std::ostream& out,
                               game::ContentErrors& errors) const {
  if (!proofs_.prove) {
    for (const LevelToProve& level : levels) {
      out << "ok: " << level.file.string() << "\n";
    }
    return static_cast<int>(levels.size());
  }
  const std::vector<LevelProof> proofs = LevelProver::ProveAll(levels, proofs_.threads, proofs_.maxTaps, {}, proofs_.stats);
  int proven = 0;
  for (const LevelProof& proof : proofs) {
    // A level without a proof goes into `errors` and is left out of the count, so it lowers the
    // total in Check just as a failed CheckLevel does.
    if (!proof.proven()) {
      LevelProver::AddProblems(proof, proofs_.maxTaps, errors);
      continue;
    }
    ++proven;
    if (!proofs_.json) {
      out << "ok: " << proof.level.file.string() << ": " << LevelProver::Summary(proof) << "\n";
    }
  }
  if (proofs_.stats && proofs_.json) {
    out << LevelProver::StatsJson(proofs).dump() << "\n";
  } else if (proofs_.stats) {
    LevelProver::PrintStatsTable(proofs, out);
  }
  return proven;
}

// Unusable names are counted apart from the levels checked. With 5 checked, 4 good and 1 unusable
// the text is "5 levels checked: 4 good, 1 with problems; 1 name could not be used".
std::string LevelChecker::Summary(int checked, int good, int unusable) {
  std::string text = std::to_string(checked) + (checked == 1 ? " level" : " levels") +
                     " checked: " + std::to_string(good) + " good, " + std::to_string(checked - good) +
                     " with problems";
  if (unusable > 0) {
    text += "; " + std::to_string(unusable) + (unusable == 1 ? " name" : " names") + " could not be used";
  }
  return text;
}

int LevelChecker::Check(const std::vector<std::string>& levels, std::ostream& out, std::ostream& err) {
  game::ContentErrors errors;
  std::vector<std::filesystem::path> files;
  // Runs parallel to `files`: each branch below must grow both together, because the checking loop
  // reads them with the same subscript.
  std::vector<std::optional<int>> indices;  // each file's campaign index, when it was named by one
  int unusable = 0;                         // names (or the campaign list) that gave no level file
  if (levels.empty()) {
    if (auto campaign = LevelArgument::Campaign(contentDir_, errors)) {
      files = std::move(*campaign);
      for (std::size_t i = 0; i < files.size(); ++i) {
        indices.emplace_back(static_cast<int>(i) + 1);
      }
    } else {
      ++unusable;
    }
  } else {
    for (const std::string& level : levels) {
      std::error_code ignored;
      // The index test comes first, as in Resolve, so "3" means the third campaign level even when
      // a directory of that name exists.
      if (!LevelArgument::AsIndex(level) && std::filesystem::is_directory(level, ignored)) {
        if (auto inside = LevelArgument::LevelFilesIn(level, errors)) {
          files.insert(files.end(), inside->begin(), inside->end());
          // Pads with empty entries up to the length of `files`, since levels found in a directory
          // have no campaign index.
          indices.resize(files.size());
        } else {
          ++unusable;
        }
      } else if (auto file = LevelArgument::Resolve(level, contentDir_, errors)) {
        files.push_back(std::move(*file));
        indices.push_back(LevelArgument::AsIndex(level));
      } else {
        ++unusable;
      }
    }
  }
  // What the names themselves got wrong: the campaign list, a directory, an index, a missing file.
  const game::ContentErrors naming = errors;
  std::vector<LevelToProve> valid;
  bool unreadableLevel = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // A fresh list for each level lets the unreadable test below look at level files alone, apart
    // from the naming errors already in `errors`.
    game::ContentErrors levelErrors;
    if (CheckLevel(files[i], levelErrors)) {
      valid.push_back(LevelToProve{files[i], indices[i]});
      continue;
    }
    unreadableLevel = unreadableLevel || levelErrors.AnyUnreadable();
    errors.Append(levelErrors);
  }
  const int good = ReportProofs(valid, out, errors);
  if (!proofs_.json) {
    out << Summary(static_cast<int>(files.size()), good, unusable) << "\n";
  }
  if (!errors.empty()) {
    err << errors.ToString() << "\n";
  }
  // Naming problems decide the exit code first, then unreadable level files, then the count. With
  // 3 files of which 2 are good the code is kLevelFailed, but if the third could not be read it is
  // kBadInput.
  if (!naming.empty()) {
    return ExitCode::ForErrors(naming);
  }
  if (unreadableLevel) {
    return ExitCode::kBadInput;
  }
  return good == static_cast<int>(files.size()) ? ExitCode::kSuccess : ExitCode::kLevelFailed;
}

}  // namespace tools
