// The desktop's analytics file: one JSON line per event, kept across events, and the dependency check
// answered from a worker thread.
#include "engine/platform/DesktopAnalyticsService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

using engine::AnalyticsParameter;
using engine::DependencyStatus;
using engine::DesktopAnalyticsService;

// Points the application's data directory at a temporary one, lets the analytics service write
// there, and reads the result back as lines of text. The event test parses each line as JSON, and
// the dependency test checks both the status and the thread that delivers it. A file that can't be
// opened yields no lines, so the count check fails before a line is indexed.
std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

class DesktopAnalyticsServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The data directory is shared by the whole process, so the old one is kept here and put back
    // in TearDown, before the temporary directory is destroyed.
    previous = engine::Application::dataDirectory();
    engine::Application::SetDataDirectory(dir.path());
  }
  void TearDown() override { engine::Application::SetDataDirectory(previous); }

  engine::testing::TempDirectory dir;
  std::filesystem::path previous;
  DesktopAnalyticsService& service = DesktopAnalyticsService::Get();
};

TEST_F(DesktopAnalyticsServiceTest, EveryEventIsAppendedAsOneJsonLine) {
  const AnalyticsParameter level{"level_name", 7};
  service.LogEvent("level_solution", {&level, 1});
  service.LogEvent("level_end", {});

  const auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  const auto first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["name"], "level_solution");
  EXPECT_EQ(first["parameters"], nlohmann::json({{"level_name", 7}}));
  EXPECT_TRUE(std::regex_match(first["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["name"], "level_end");
  // An event without parameters still carries an empty object, not null or a missing key.
  EXPECT_TRUE(second["parameters"].is_object() && second["parameters"].empty());
  // name, parameters, time: in that order on the line.
  EXPECT_LT(lines[0].find("\"name\""), lines[0].find("\"parameters\""));
  // nlohmann::json sorts its keys when parsing, so the written order can be seen only in the raw
  // line.
  EXPECT_LT(lines[0].find("\"parameters\""), lines[0].find("\"time\""));
}

TEST_F(DesktopAnalyticsServiceTest, TheCheckAnswersFromAWorkerThread) {
  const struct {
    bool directoryExists;
    DependencyStatus expected;
  } cases[] = {{true, DependencyStatus::Available}, {false, DependencyStatus::UnavailableMissing}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directoryExists);
    engine::Application::SetDataDirectory(dir.path());
    if (!c.directoryExists) {
      // SetDataDirectory creates the directory, so the removal has to come after it.
      std::filesystem::remove_all(dir.path());
    }
    std::thread::id answeredOn;
    // Starts with a status that neither case expects. If the callback never ran, the thread check
    // would still pass on an empty id, but the status check would fail.
    DependencyStatus status = DependencyStatus::UnavailableOther;
    service.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
      answeredOn = std::this_thread::get_id();
      status = s;
    });
    // The callback writes to locals of this loop by reference, so the wait must end before they
    // are read or go out of scope.
    service.WaitForChecks();
    EXPECT_NE(answeredOn, std::this_thread::get_id());
    EXPECT_EQ(status, c.expected);
  }
}

}  // namespace
