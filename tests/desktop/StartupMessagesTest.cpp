// What the game says when the machine lacks a display or a sound device. Without a display, window mode
// stops with a clear message instead of running invisibly on SDL's offscreen fallback (asked for by name,
// the offscreen driver still draws). The warnings of normal play, a missing sound device among them, go
// to the log file: the terminal shows what the player asked for, and nothing from the sound libraries.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string out;  // stdout and stderr
};

// Runs the game's executable in an environment with no display at all: no X11 or Wayland variable and an
// empty runtime directory, plus what the case adds. Its stdout and stderr go to a file in `dir`.
Result RunWithoutDisplay(const fs::path& dir, const std::string& environment, const std::string& arguments) {
  const fs::path output = dir / "output.txt";
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ALSOFT_LOGLEVEL XDG_RUNTIME_DIR='" + dir.string() +
      "' SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " + environment + " '" + BM_EXECUTABLE + "' " + arguments + " > '" +
      output.string() + "' 2>&1";
  Result result;
  const int status = std::system(command.c_str());
  result.exitCode = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(output);
  result.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

TEST(StartupMessagesTest, WindowModeNeedsADisplayUnlessTheOffscreenDriverIsAskedFor) {
  const fs::path dir = fs::temp_directory_path() /
                       ("bm-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  const struct {
    const char* name;
    const char* environment;
    bool runs;
  } cases[] = {
      {"nothing asked for", "", false},
      {"the offscreen driver asked for", "SDL_VIDEODRIVER=offscreen", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shot = dir / "shot.png";
    fs::remove(shot);
    const Result result = RunWithoutDisplay(dir, c.environment,
                                            "--level 1 --window 160x120 --frames 3 --screenshot '" + shot.string() +
                                                "' --data-dir '" + (dir / "data").string() + "'");
    const bool told = result.out.find("No display: set DISPLAY, or use --headless / replay") != std::string::npos;
    EXPECT_EQ(result.exitCode == 0, c.runs) << result.out;
    EXPECT_EQ(fs::exists(shot), c.runs);
    EXPECT_EQ(told, !c.runs) << result.out;
  }
  fs::remove_all(dir);
}

TEST(StartupMessagesTest, WarningsOfNormalPlayGoToTheLogFileAndTheTerminalGetsWhatWasAskedFor) {
  const fs::path dir = fs::temp_directory_path() /
                       ("bm-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  const struct {
    const char* name;
    const char* environment;
    const char* level;
    const char* warning;  // in the log file, not on the terminal
  } cases[] = {
      // OpenAL Soft through ALSA, on a sound card that no machine has: nothing from the sound libraries
      // either.
      {"no sound device", "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ALSA_CARD=97", "--level 1",
       "[warning] No sound device could be opened"},
      {"the main menu, which has no hero", "SDL_VIDEODRIVER=offscreen", "", "[warning] No Player found in the scene"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    const Result result = RunWithoutDisplay(dir, c.environment,
                                            std::string(c.level) + " --window 160x120 --frames 2 --screenshot '" +
                                                shot.string() + "' --data-dir '" + (dir / "data").string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.out;
    EXPECT_EQ(result.out, "[info] Screenshot written to " + shot.string() + "\n");
    std::ifstream in(dir / "data" / "bracken-marches.log");
    const std::string logged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(logged.find(c.warning), std::string::npos) << logged;
  }
  fs::remove_all(dir);
}

}  // namespace
