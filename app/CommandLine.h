// The command line of bracken-marches: play (default), replay, check and solve.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct PlayOptions {
  std::optional<int> level;
  std::optional<std::string> dataDir;
  std::string window = "1280x720";
  bool fullscreen = false;
  std::optional<std::string> screenshot;
  int frames = 0;
  bool headless = false;
};

struct ReplayOptions {
  std::string level;
  std::string taps;
  std::optional<std::string> screen;
  std::string screenTaps;
  std::string orientation;
  double speed = 1.0;
  std::string dt = "1/60";
  bool intro = false;
  std::optional<std::string> dataDir;
  bool json = false;
  std::optional<int> scene;
  bool follow = false;
  std::optional<std::string> screenshot;
};

struct CheckOptions {
  std::vector<std::string> levels;
  bool stats = false;
  bool json = false;
  int threads = 0;
  int maxTaps = 60;
  std::optional<std::string> dataDir;
};

class CommandLine {
 public:
  // Parses argv and runs the chosen mode; returns the process exit code.
  static int Run(int argc, char** argv);

 private:
  static int Play(const PlayOptions& options);
  static int Replay(const ReplayOptions& options);
  static int Check(const CheckOptions& options);
};

}  // namespace app
