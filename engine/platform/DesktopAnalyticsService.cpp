// The desktop's analytics service: a local JSON-lines file.
#include "engine/platform/DesktopAnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// UTC with milliseconds, e.g. 2026-12-23T21:45:07.123Z.
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  // The caller's own buffer is filled, so events logged from several threads do not share one
  // static result.
  gmtime_r(&seconds, &utc);
  char text[40];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  // The date and time take 19 characters, so the fraction overwrites the terminator at text + 19;
  // 7 ms becomes ".007Z".
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

}  // namespace

DesktopAnalyticsService& DesktopAnalyticsService::Get() {
  static DesktopAnalyticsService service;
  return service;
}

// Destroying a thread that is still joinable would end the program, so every check held is joined
// first.
DesktopAnalyticsService::~DesktopAnalyticsService() { WaitForChecks(); }

std::filesystem::path DesktopAnalyticsService::FilePath() { return Application::dataDirectory() / kFileName; }

void DesktopAnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  const std::filesystem::path dir = Application::dataDirectory();
#ifdef __EMSCRIPTEN__
  // The browser's build has one thread: the check (one look at the directory) runs before this returns.
  std::error_code error;
  const bool present = std::filesystem::is_directory(dir, error);
  if (continuation) {
    continuation(present ? DependencyStatus::Available : DependencyStatus::UnavailableMissing);
  }
  return;
#endif
  const std::lock_guard lock(mutex_);
  checks_.emplace_back([dir, continuation = std::move(continuation)] {
    std::error_code ec;
    const DependencyStatus status =
        std::filesystem::is_directory(dir, ec) ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
    if (continuation) {
      continuation(status);
    }
  });
}

void DesktopAnalyticsService::WaitForChecks() {
  std::vector<std::thread> checks;
  {
    const std::lock_guard lock(mutex_);
    // Joining happens after the lock is released, since a continuation that starts another check
    // needs the same mutex. A check added after the swap stays for the next call.
    checks.swap(checks_);
  }
  for (std::thread& check : checks) {
    if (check.joinable()) {
      check.join();
    }
  }
}

void DesktopAnalyticsService::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  nlohmann::ordered_json line;
  line["name"] = std::string(name);
  line["parameters"] = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    line["parameters"][parameter.name] = parameter.value;
  }
  line["time"] = UtcNow();
  const std::string text = line.dump() + '\n';
  std::string error;
  // One write of the whole line, opened as every file the game writes is: a FIFO or a symbolic link in
  // the file's place is refused instead of waited on or written through.
  if (!RegularFile::Append(FilePath(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                           &error)) {
    Log::Warning("Could not append the analytics event \"" + std::string(name) + "\": " + error);
  }
}

}  // namespace engine
