// Window mode without a display: the game stops with a clear message instead of running invisibly on
// SDL's offscreen fallback; asked for by name, the offscreen driver still draws (screenshots, tests).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Result {
  int exitCode = -1;
  std::string out;  // stdout and stderr
};

// Runs the game's executable in an environment with no display at all: no X11 or Wayland variable and an
// empty runtime directory, plus what the case adds.
Result RunWithoutDisplay(const fs::path& dir, const std::string& environment, const std::string& arguments) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR='" + dir.string() +
                              "' SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null " + environment + " '" + BM_EXECUTABLE +
                              "' " + arguments + " 2>&1";
  Result result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return result;
  }
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    result.out.append(buffer.data(), read);
  }
  const int status = ::pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(NoDisplayTest, WindowModeNeedsADisplayUnlessTheOffscreenDriverIsAskedFor) {
  const fs::path dir =
      fs::temp_directory_path() / ("bm-nodisplay-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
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

}  // namespace
