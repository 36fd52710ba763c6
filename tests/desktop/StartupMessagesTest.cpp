// What the game says when the machine lacks a display or a sound device. Without a display, window mode
// stops with a clear message instead of running invisibly on SDL's offscreen fallback (asked for by name,
// the offscreen driver still draws); without a sound device, one line of the game's own and nothing from
// the sound libraries.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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

TEST(StartupMessagesTest, WithoutASoundDeviceOnlyTheGamesOwnLinesAppear) {
  const fs::path dir = fs::temp_directory_path() /
                       ("bm-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                        "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(dir);
  // OpenAL Soft through ALSA, on a sound card that no machine has.
  const Result result =
      RunWithoutDisplay(dir, "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ALSA_CARD=97",
                        "--level 1 --window 160x120 --frames 2 --screenshot '" + (dir / "shot.png").string() +
                            "' --data-dir '" + (dir / "data").string() + "'");
  EXPECT_EQ(result.exitCode, 0) << result.out;
  std::istringstream lines(result.out);
  int warnings = 0;
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.rfind("[info] ", 0) == 0 || line.rfind("[warning] ", 0) == 0) << line;
    warnings += line.find("No sound device could be opened") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1) << result.out;
  fs::remove_all(dir);
}

}  // namespace
