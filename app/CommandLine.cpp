// Command-line parsing and dispatch.
#include "app/CommandLine.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <limits>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/PlayMode.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "tools/ExitCode.h"
#include "tools/ExportLevelCommand.h"
#include "tools/LevelArgument.h"
#include "tools/LevelChecker.h"
#include "tools/ReplayRunner.h"
#include "tools/solver/SolveCommand.h"
#ifdef BM_HAVE_DESKTOP
#include "app/DesktopGame.h"
#endif

namespace app {
namespace {

// A count option's range, with its bounds written out as whole numbers.
const CLI::Range kCount(0, std::numeric_limits<int>::max());

// A bound as a person writes it: 0.1, 100, 14400, 16.66667.
std::string Readable(double value) {
  // Seven significant digits hide the noise of binary fractions: 0.1 stored as a float and widened
  // to double is about 0.1000000015, yet prints as 0.1. The default float format also drops
  // trailing zeros, so 100.0 prints as 100.
  std::ostringstream text;
  text << std::setprecision(7) << value;
  return text.str();
}

}  // namespace

// Subcommands and options are declared first, bound by reference to local option structs; one
// parse fills them, and the dispatch below hands the filled struct to the chosen mode. The structs
// therefore have to live until that mode returns. An option absent from the command line leaves
// its field at the struct's default.
int CommandLine::Run(int argc, char** argv) {
  CLI::App cli{"Bracken Marches: a turn-based tactics puzzle game.\n"
               "Without a subcommand the game opens its window and plays."};
  cli.set_version_flag("--version", "bracken-marches 0.1.0");

  PlayOptions play;
  cli.add_option("--level", play.level, "start at this campaign level (scene index, 1 = first level)");
  cli.add_option("--data-dir", play.dataDir, "directory for the save file, preferences and log");
  cli.add_option("--window", play.window, "window size WxH")->capture_default_str();
  cli.add_flag("--fullscreen", play.fullscreen, "start in full screen");
  cli.add_option("--screenshot", play.screenshot, "render --frames frames, write a PNG of the last one and quit");
  cli.add_option("--frames", play.frames, "frames to render before the screenshot")->check(kCount);
  cli.add_flag("--headless", play.headless, "run without a window (null renderer and sound)");

  ReplayOptions replay;
  CLI::App* replayCmd = cli.add_subcommand("replay", "headless: load a level, play taps, print the board as JSON");
  replayCmd->add_option("level", replay.level, "a level file or a campaign index (0 = the main menu)")->required();
  replayCmd->add_option("--taps", replay.taps, "board points \"x,z x,z ...\" sent as taps");
  replayCmd->add_option("--screen", replay.screen,
                        "screen size WxH; the report then gives each waypoint's pixel on it");
  replayCmd->add_option("--screen-taps", replay.screenTaps,
                        "player input after --taps, tokens separated by spaces: \"px,py\" (a tap at a pixel from "
                        "the bottom-left corner, through the interface and the input manager), \"key:NAME\" (a key "
                        "by its name, modifiers joined with +: key:Left, key:Ctrl+Z), \"undo\", \"redo\", \"hint\" "
                        "(as their buttons), \"back\" (the back key), \"wait:S\" (S seconds of game time), "
                        "\"screen:WxH\" (the screen turns or is resized to W x H)");
  // The check runs on a given value alone, so the field ends up as one of the two words or stays
  // empty. Replay relies on that when it takes any non-empty text other than portrait as
  // landscape.
  replayCmd->add_option("--orientation", replay.orientation, "portrait or landscape: turns the screen")
      ->check(CLI::IsMember({"portrait", "landscape"}));
  replayCmd->add_option("--speed", replay.speed, "game speed multiplier, from 0.1 to 100")->capture_default_str();
  // Kept as text so that a fraction such as 1/60 can be given; Replay turns it into seconds
  // through ParseStep and refuses bad values there.
  replayCmd->add_option("--dt", replay.dt, "fixed frame step in seconds, from 1/1000 to 1 (e.g. 1/60 or 0.02)")
      ->capture_default_str();
  replayCmd->add_flag("--intro", replay.intro, "play the camera intro first");
  replayCmd->add_option("--data-dir", replay.dataDir, "directory for the save file and preferences");
  replayCmd->add_flag("--json", replay.json, "print the report as JSON");
  replayCmd
      ->add_option("--scene", replay.scene, "scene index a level file runs as (default: its campaign index, else 1)")
      ->check(CLI::Range(1, tools::ReplayRunner::kMaxScene));
  replayCmd->add_option("--screenshot", replay.screenshot,
                        "draw the screen where the run comes to rest and write it as a PNG (needs --screen)");
  replayCmd->add_flag("--follow", replay.follow,
                      "let level changes happen: the run goes on in the next scene until it comes to rest");

  CheckOptions check;
  CLI::App* checkCmd =
      cli.add_subcommand("check", "validate levels, replay each recorded solution to the goal and prove each level solvable");
  checkCmd->add_option("levels", check.levels, "level files, directories of level files or campaign indices (default: the whole campaign)");
  checkCmd->add_option("--data-dir", check.dataDir, "directory for the save file and preferences");
  checkCmd->add_flag("--stats", check.stats,
                     "print the table of every level: shortest, recorded, states, seconds, reachable positions, "
                     "dead ends");
  checkCmd->add_flag("--json", check.json, "with --stats, print the table as JSON only");
  // kCount starts at 0, so the value that means one thread per core passes, while -1 is refused
  // during parsing.
  checkCmd->add_option("--threads", check.threads, "levels proven side by side (0: one per core)")
      ->capture_default_str()
      ->check(kCount);
  checkCmd->add_option("--max-taps", check.maxTaps, "a level needing more taps than this counts as unsolvable")
      ->capture_default_str()
      ->check(kCount);

  tools::SolveOptions solve;
  CLI::App* solveCmd =
      cli.add_subcommand("solve", "find the fewest taps that clear a level, playing it headless by its own rules");
  solveCmd->add_option("level", solve.level, "a level file or a campaign index")->required();
  solveCmd->add_option("--taps", solve.taps, "board points \"x,z x,z ...\" played first: the search starts there");
  solveCmd->add_option("--max-taps", solve.maxTaps, "longest answer looked for")->capture_default_str()->check(kCount);
  solveCmd->add_option("--threads", solve.threads, "worlds searching side by side (0: one per core)")
      ->capture_default_str()
      ->check(kCount);
  solveCmd->add_flag("--json", solve.json, "print the result as JSON");

  tools::ExportLevelOptions exportLevel;
  CLI::App* exportCmd =
      cli.add_subcommand("export-level", "write a level made in the editor to a file of your choosing");
  exportCmd->add_option("level", exportLevel.level, "a level of the editor by name (level-1) or a level file")
      ->required();
  exportCmd->add_option("path", exportLevel.target, "the file to write")->required();
  exportCmd->add_option("--data-dir", exportLevel.dataDir, "the data directory whose levels folder holds the level");
  exportCmd->add_flag("--replace", exportLevel.replace, "overwrite the file when it exists");

  // Each app prints its own footer, so the exit code table is set on the subcommands too and
  // appears under replay --help as well as under --help.
  for (CLI::App* help : {&cli, replayCmd, checkCmd, solveCmd, exportCmd}) {
    help->footer(tools::ExitCode::Table());
  }

  try {
    // CLI11 throws for help and version requests as well as for mistakes. cli.exit prints the
    // fitting text and returns 0 for the first two; its nonzero codes are folded into kBadInput,
    // so CLI11's own numbers do not reach the shell.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end well; every mistake on the command line is bad usage.
    return cli.exit(e) == 0 ? tools::ExitCode::kSuccess : tools::ExitCode::kBadInput;
  }

  if (replayCmd->parsed()) {
    return Replay(replay);
  }
  if (checkCmd->parsed()) {
    return Check(check);
  }
  if (solveCmd->parsed()) {
    // The log is kept off stderr while the search runs, so that log lines do not mix with what the
    // command writes there. It is switched on again before returning, since the setting outlives
    // this call.
    engine::Log::SetStderrEnabled(false);
    solve.contentDir = game::Campaign::DefaultContentDir();
    const int code = tools::SolveCommand::Run(solve, std::cout, std::cerr);
    engine::Log::SetStderrEnabled(true);
    return code;
  }
  if (exportCmd->parsed()) {
    engine::Log::SetStderrEnabled(false);
    const int code = tools::ExportLevelCommand::Run(exportLevel, std::cout, std::cerr);
    engine::Log::SetStderrEnabled(true);
    return code;
  }
  return Play(play);
}

int CommandLine::Play(const PlayOptions& options) { return PlayMode::Run(options); }

// Checks the options before the runner is built: a bad one is reported on stderr with its allowed
// form or range and ends the call with kBadInput. The accepted values are then gathered into
// ReplaySettings, the runner plays them, and its report is printed as JSON or as a short summary.
int CommandLine::Replay(const ReplayOptions& options) {
  using tools::ReplayRunner;
  constexpr int kBadUsage = tools::ExitCode::kBadInput;
  const auto taps = ReplayRunner::ParseTaps(options.taps);
  if (!taps) {
    std::cerr << "replay: --taps \"" << options.taps << "\" is not a list of board points \"x,z x,z ...\" (each from "
              << Readable(-ReplayRunner::kMaxCoordinate) << " to " << Readable(ReplayRunner::kMaxCoordinate) << ")\n";
    return kBadUsage;
  }
  std::optional<tools::ReplayScreen> screen;
  if (options.screen) {
    screen = ReplayRunner::ParseScreen(*options.screen);
    if (!screen) {
      std::cerr << "replay: --screen " << *options.screen << " is not a screen size WxH (e.g. 1080x1920)\n";
      return kBadUsage;
    }
  }
  // The comparison refuses a NaN too.
  if (!(options.speed >= ReplayRunner::kMinSpeed && options.speed <= ReplayRunner::kMaxSpeed)) {
    std::cerr << "replay: --speed " << options.speed << " is not a game speed from "
              << Readable(ReplayRunner::kMinSpeed) << " to " << Readable(ReplayRunner::kMaxSpeed) << "\n";
    return kBadUsage;
  }
  // The step is parsed before the tokens are checked because the longest allowed wait is computed
  // from it.
  const auto step = ReplayRunner::ParseStep(options.dt);
  if (!step) {
    // The smallest step is shown as a fraction by inverting it: a step of 0.001 gives 1.0 / 0.001,
    // printed as 1/1000.
    std::cerr << "replay: --dt " << options.dt << " is not a frame step from 1/"
              << Readable(1.0 / ReplayRunner::kMinStep) << " to " << Readable(ReplayRunner::kMaxStep)
              << " second (e.g. 1/60 or 0.02)\n";
    return kBadUsage;
  }
  std::string badToken;
  const auto tokens = ReplayRunner::ParseTokens(options.screenTaps, &badToken);
  if (!tokens) {
    std::cerr << "replay: --screen-taps: \"" << badToken
              << "\" is not a token: \"px,py\" (a pixel), \"key:NAME\", \"undo\", \"redo\", \"hint\", \"back\", "
                 "\"screen:WxH\" or \"wait:S\" (S seconds, from 0 to "
              << Readable(ReplayRunner::kMaxWaitSeconds) << ")\n";
    return kBadUsage;
  }
  // ParseTokens is not given the step, so a wait it accepts can still be too many frames. At
  // normal speed wait:10 takes 600 frames at a step of 1/60 but 10000 at 1/1000, hence a limit
  // that depends on the step.
  const double longestWait = ReplayRunner::LongestWait(*step);
  for (const tools::ReplayToken& token : *tokens) {
    if (token.kind == tools::ReplayToken::Kind::Wait && token.seconds > longestWait) {
      std::cerr << "replay: --screen-taps: \"wait:" << Readable(token.seconds)
                << "\" is longer than a run waits at --dt " << options.dt << ": " << Readable(longestWait)
                << " seconds at most (" << ReplayRunner::kMaxWaitFrames << " frames)\n";
      return kBadUsage;
    }
  }
  // One pixel token is enough to need --screen. Keys, buttons and waits do not need it, and
  // neither does an empty list, for which any_of is false.
  const bool anyPixel = std::any_of(tokens->begin(), tokens->end(), [](const tools::ReplayToken& t) {
    return t.kind == tools::ReplayToken::Kind::Pixel;
  });
  // Pixels mean something only on a known screen.
  if (anyPixel && !screen) {
    std::cerr << "replay: --screen-taps needs --screen WxH\n";
    return kBadUsage;
  }
  // Declared ahead of the runner because the screenshot callback holds a reference to it and sets
  // it during the run. It stays false when the callback is not called.
  bool screenshotWritten = false;
  tools::ReplaySettings settings;
  settings.level = options.level;
  settings.contentDir = game::Campaign::DefaultContentDir();
  if (options.dataDir) {
    settings.dataDir = std::filesystem::path(*options.dataDir);
  }
  settings.speed = static_cast<float>(options.speed);
  settings.intro = options.intro;
  settings.taps = *taps;
  settings.screen = screen;
  settings.tokens = *tokens;
  settings.scene = options.scene;
  settings.follow = options.follow;
  if (!options.orientation.empty()) {
    settings.portrait = options.orientation == "portrait";
  }
  if (options.screenshot) {
#ifdef BM_HAVE_DESKTOP
    if (!screen) {
      std::cerr << "replay: --screenshot needs --screen WxH\n";
      return kBadUsage;
    }
    game::ContentErrors campaignErrors;
    const auto levels = tools::LevelArgument::Campaign(game::Campaign::DefaultContentDir(), campaignErrors);
    // The picture needs the live runtime, so it is drawn from a callback handed to the runner, not
    // after Run returns. The path and the file list are copied into the callback; the flag is
    // captured by reference so that the outcome can be read here.
    settings.atRest = [path = std::filesystem::path(*options.screenshot), &screenshotWritten,
                       files = levels.value_or(std::vector<std::filesystem::path>{})](engine::Runtime& runtime) {
      screenshotWritten = WriteReplayScreenshot(runtime, path, files);
    };
#else
    std::cerr << "replay: --screenshot needs the desktop build\n";
    return kBadUsage;
#endif
  }
  settings.step = *step;
  // The report carries the log; stderr stays free for problems with the run itself.
  engine::Log::SetStderrEnabled(!options.json);
  // The settings are moved into the runner, so they must be complete by now and are not to be read
  // afterwards.
  ReplayRunner runner(std::move(settings));
  game::ContentErrors errors;
  const bool ran = runner.Run(errors);
  engine::Log::SetStderrEnabled(true);
  if (!ran) {
    std::cerr << errors.ToString() << "\n";
    return tools::ExitCode::ForErrors(errors);
  }
  const auto& report = runner.report();
  // A run that finished but left no picture ends here with 1, before any report is printed.
  if (options.screenshot && !screenshotWritten) {
    std::cerr << "replay: no screenshot written to " << *options.screenshot << " (see the log)\n";
    return 1;
  }
  // The indent of -1 puts the whole report on one line, and the replace handler keeps dump from
  // throwing on bad UTF-8.
  if (options.json) {
    // Any text that is still not UTF-8 (a file name, say) is written with replacement characters.
    std::cout << report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  } else {
    // Lookups on a const report do not add a missing key, so the runner has to supply each one
    // named here, with the type that get asks for.
    std::cout << "result: " << report["result"].get<std::string>() << "\n"
              << "taps: " << report["taps"].get<int>() << ", frames: " << report["frames"].get<long long>() << "\n"
              << "heroes: " << report["heroes"].size() << ", enemies: " << report["enemies"].size()
              << ", waypoints: " << report["waypoints"].size() << "\n";
    // Each missed tap is a pair, printed in the x,z form that --taps accepts: [2.0, 3.5] comes out
    // as 2,3.5.
    if (!report["missedTaps"].empty()) {
      std::cout << "taps at no waypoint:";
      for (const auto& point : report["missedTaps"]) {
        std::cout << " " << Readable(point[0].get<double>()) << "," << Readable(point[1].get<double>());
      }
      std::cout << "\n";
    }
  }
  // Success means that the run completed; the result text in the report does not change the exit
  // code.
  return tools::ExitCode::kSuccess;
}

// Copies the proof options into ProofSettings and lets one LevelChecker work through the named
// levels, passing its exit code on. Logging to stderr stays off from before the checker is built
// until it has finished.
int CommandLine::Check(const CheckOptions& options) {
  engine::Log::SetStderrEnabled(false);
  tools::ProofSettings proofs;
  proofs.stats = options.stats;
  proofs.json = options.json;
  proofs.threads = options.threads;
  proofs.maxTaps = options.maxTaps;
  tools::LevelChecker checker(game::Campaign::DefaultContentDir(), proofs);
  const int code = checker.Check(options.levels, std::cout, std::cerr);
  engine::Log::SetStderrEnabled(true);
  return code;
}

}  // namespace app
