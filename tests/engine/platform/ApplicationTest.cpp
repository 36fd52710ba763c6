// Where the data directory is found, the spelling of the paths derived from it, and what quitting keeps.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

using testing::TempDirectory;

// Sets or clears the variables that steer the data directory for one test and restores them afterwards,
// so no test ever looks at the real home directory.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      old_ = old;
    }
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  const char* name_;
  std::optional<std::string> old_;
};

struct ResolveCase {
  const char* name;
  std::optional<std::string> cli;
  std::optional<std::string> dataDirEnv;
  std::optional<std::string> xdgDataHome;
  // Relative to the temporary directory that stands in for every location.
  std::string expected;
};

TEST(ApplicationDataDirectory, ResolvesCliThenEnvironmentThenPerUserDirectory) {
  TempDirectory tmp;
  const std::string root = tmp.path().string();
  const ResolveCase cases[] = {
      {"cli wins over everything", root + "/cli", root + "/env", root + "/xdg", "cli"},
      {"empty cli value is no choice", std::string(), root + "/env", root + "/xdg", "env"},
      {"env wins over XDG", std::nullopt, root + "/env", root + "/xdg", "env"},
      {"empty env is no choice", std::nullopt, std::string(), root + "/xdg", "xdg/com.tarnel.brackenmarches"},
      {"XDG_DATA_HOME", std::nullopt, std::nullopt, root + "/xdg", "xdg/com.tarnel.brackenmarches"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "relative/xdg",
       "home/.local/share/com.tarnel.brackenmarches"},
      {"HOME fallback", std::nullopt, std::nullopt, std::nullopt, "home/.local/share/com.tarnel.brackenmarches"},
  };
  ScopedEnv home("HOME", root + "/home");
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv env("BRACKEN_MARCHES_DATA_DIR", c.dataDirEnv);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(Application::ResolveDataDirectory(c.cli), tmp.path() / c.expected);
  }
  // Resolving only names the place; nothing is created there yet.
  EXPECT_FALSE(std::filesystem::exists(tmp / "home"));
}

TEST(ApplicationDataDirectory, RelativeCliValueIsMadeAbsolute) {
  const auto resolved = Application::ResolveDataDirectory(std::string("some/where"));
  EXPECT_TRUE(resolved.is_absolute());
  EXPECT_EQ(resolved, std::filesystem::current_path() / "some" / "where");
}

TEST(ApplicationDataDirectory, SetCreatesItAndDerivedPathsAreSpelledForTheSaveFile) {
  TempDirectory tmp;
  Application::SetDataDirectory(tmp / "nested/data");
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "nested/data"));
  EXPECT_EQ(Application::dataDirectory(), tmp / "nested/data");
  EXPECT_EQ(Application::persistentDataPath(), (tmp / "nested/data").string() + "/");
  EXPECT_EQ(Application::internalFilesDirectory(), (tmp / "nested/data").string() + "/internal");

  // A trailing separator in the chosen directory is not doubled.
  Application::SetDataDirectory((tmp / "nested/data").string() + "/");
  EXPECT_EQ(Application::dataDirectory(), tmp / "nested/data");
  EXPECT_EQ(Application::persistentDataPath(), (tmp / "nested/data").string() + "/");
}

// The rating question's key is set without a save of its own: quitting (the main menu's button, the window
// closed) must write it, or the question comes back next time.
TEST(ApplicationQuit, QuittingSavesThePreferenceStore) {
  TempDirectory dir;
  const auto file = dir / "preferences.json";
  PlayerPrefs::Open(file);
  PlayerPrefs::SetInt("RATE_PANEL_OPEN_ONCE", 1);
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ResetQuit();
  PlayerPrefs::Open(file);
  EXPECT_EQ(PlayerPrefs::GetInt("RATE_PANEL_OPEN_ONCE"), 1);
  PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine
