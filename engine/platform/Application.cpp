// Application services: data-directory resolution, the quit flag, the frame-rate target and URL opening.
#include "engine/platform/Application.h"

#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {
namespace {

// Keeps the application's settings in one record per thread and resolves where its data lives. The
// data directory is settled either by an explicit SetDataDirectory or by the first read, which
// falls back to the environment and then the home directory; the persistent and internal paths are
// built from it. Quitting only raises a flag for others to poll. URLs go to the installed handler,
// or just to the log when there is none. Because the record is thread-local, a value set on one
// thread is not seen from another.
constexpr const char* kIdentifier = "com.tarnel.brackenmarches";
constexpr const char* kDataDirEnv = "BRACKEN_MARCHES_DATA_DIR";

struct ApplicationState {
  std::optional<std::filesystem::path> dataDirectory;
  std::string persistentDataPath;
  bool quitRequested = false;
  int targetFrameRate = 60;
  Application::OpenURLHandler openURLHandler;
};

ApplicationState& State() {
  static thread_local ApplicationState state;
  return state;
}

// An empty variable counts as unset, so callers move on to their next choice.
std::optional<std::string> NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

std::filesystem::path HomeDirectory() {
  if (auto home = NonEmptyEnv("HOME")) {
    return *home;
  }
  // No HOME (a service or a stripped environment): ask the user database.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A zero result with a null `found` means the user has no entry, so both are checked. The
  // strings of the entry lie in `buffer`; returning copies the directory into a path before the
  // buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0') {
    return found->pw_dir;
  }
  return std::filesystem::current_path();
}

// Normalising works on the text alone: "/a/b/../c" becomes "/a/c" without following symbolic
// links. If the path cannot be made absolute, it is returned unchanged.
std::filesystem::path Absolute(const std::filesystem::path& path) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal();
}

std::string WithTrailingSlash(std::string text) {
  if (text.empty() || text.back() != '/') {
    text.push_back('/');
  }
  return text;
}

}  // namespace

void Application::SetDataDirectory(const std::filesystem::path& dir) {
  ApplicationState& state = State();
  std::filesystem::path absolute = Absolute(dir);
  // A trailing slash leaves an empty filename, which this detects. The root "/" has no relative
  // part and stays as it is.
  if (!absolute.has_filename() && absolute.has_relative_path()) {
    absolute = absolute.parent_path();  // "/x/data/" and "/x/data" name the same directory
  }
  std::error_code ec;
  std::filesystem::create_directories(absolute, ec);
  // A failure is only logged; the directory is still recorded below and used from then on.
  if (ec) {
    Log::Warning("Could not create the data directory " + absolute.string() + ": " + ec.message());
  }
  state.dataDirectory = absolute;
  state.persistentDataPath = WithTrailingSlash(absolute.string());
}

std::filesystem::path Application::ResolveDataDirectory(const std::optional<std::string>& cliDataDir) {
  if (cliDataDir && !cliDataDir->empty()) {
    return Absolute(*cliDataDir);
  }
  if (auto fromEnv = NonEmptyEnv(kDataDirEnv)) {
    return Absolute(*fromEnv);
  }
  // A relative value is skipped, as the XDG base directory specification asks, and the home
  // directory is used instead.
  if (auto xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg).lexically_normal() / kIdentifier;
  }
  return Absolute(HomeDirectory() / ".local" / "share" / kIdentifier);
}

const std::filesystem::path& Application::dataDirectory() {
  ApplicationState& state = State();
  // The first read resolves and creates the default directory, so a directory from the command
  // line has to be set before anything asks for a path.
  if (!state.dataDirectory) {
    SetDataDirectory(ResolveDataDirectory(std::nullopt));
  }
  return *state.dataDirectory;
}

const std::string& Application::persistentDataPath() {
  // Called for its side effect: it fills in persistentDataPath if no directory has been set yet.
  dataDirectory();
  return State().persistentDataPath;
}

std::string Application::internalFilesDirectory() {
  return persistentDataPath() + "internal";
}

std::string Application::identifier() {
  return kIdentifier;
}

void Application::Quit() {
  // Preferences are written before the flag is raised, so they are already saved when a loop sees
  // the request.
  PlayerPrefs::Save();
  State().quitRequested = true;
}
bool Application::IsQuitRequested() {
  return State().quitRequested;
}
void Application::ResetQuit() {
  State().quitRequested = false;
}

int Application::targetFrameRate() {
  return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
  State().targetFrameRate = framesPerSecond;
}

void Application::OpenURL(const std::string& url) {
  const OpenURLHandler& handler = State().openURLHandler;
  if (handler) {
    handler(url);
    return;
  }
  Log::Info("Open URL: " + url);
}

void Application::SetOpenURLHandler(OpenURLHandler handler) {
  State().openURLHandler = std::move(handler);
}

void Application::OpenURLWithXdgOpen(const std::string& url) {
  // A leading '-' would be read by xdg-open as an option rather than as the URL.
  if (url.empty() || url.front() == '-') {
    Log::Warning("Refusing to open the URL \"" + url + "\"");
    return;
  }
  // Copies are needed because execvp takes pointers to non-const characters; the null pointer ends
  // the argument list.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};

  // Double fork: the intermediate child exits at once, so the browser is never our zombie and we never wait
  // for it. Everything the children need is prepared above, before forking.
  const pid_t child = fork();
  if (child < 0) {
    Log::Warning(std::string("Could not start xdg-open: ") + std::strerror(errno));
    return;
  }
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild == 0) {
      // A session of its own detaches the opener from this program's terminal and process group.
      setsid();
      execvp(argv[0], argv);
      // Reached only when execvp fails. _exit skips the exit handlers and stream flushing
      // inherited from the parent, which must run only there.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // Reaps the intermediate child, trying again when a signal interrupts the wait. Its exit code
  // tells only whether the second fork worked.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Warning("Could not start xdg-open for " + url);
  }
}

}  // namespace engine
