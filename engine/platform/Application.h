// Process-wide application services: the data directory, quitting, the frame-rate target and opening URLs.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class Application {
 public:
  using OpenURLHandler = std::function<void(const std::string& url)>;

  // The data directory: the save file, the preference store and the log live here. Created when missing
  // (a failure is logged as a warning; writes into it then fail and their callers handle that).
  static void SetDataDirectory(const std::filesystem::path& dir);
  // Where the data directory should be, without creating it: the --data-dir value when given and not empty,
  // else $BRACKEN_MARCHES_DATA_DIR, else $XDG_DATA_HOME/<identifier> (an absolute XDG_DATA_HOME only, as the
  // XDG rules ask), else $HOME/.local/share/<identifier>. A relative choice is made absolute against the
  // current directory so that later changes of directory do not move the data.
  static std::filesystem::path ResolveDataDirectory(const std::optional<std::string>& cliDataDir);
  // The data directory in use; resolved from the environment on first use when SetDataDirectory was never called.
  static const std::filesystem::path& dataDirectory();
  // The data directory as text, always ending with '/'.
  static const std::string& persistentDataPath();
  // Stand-in for Android's internal files directory: the data directory's "internal" subfolder, spelled as
  // Android's File.getAbsolutePath() spells a directory, that is WITHOUT a trailing '/'. Not created here.
  static std::string internalFilesDirectory();

  static std::string identifier();

  // Quitting saves the preference store (keys set without a save of their own are not lost) and raises a
  // flag; the main loop reads it and ends the run cleanly.
  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuit();

  static int targetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  // Hands the URL to the installed handler. Without one (the default, and in every test) the URL is only
  // written to the log at information level.
  static void OpenURL(const std::string& url);
  // An empty handler restores the logging default.
  static void SetOpenURLHandler(OpenURLHandler handler);
  // The desktop handler: runs xdg-open with the URL as its single argument (fork/exec, never a shell) and
  // does not wait for the browser. Installed by the desktop front end only.
  static void OpenURLWithXdgOpen(const std::string& url);
};

}  // namespace engine
