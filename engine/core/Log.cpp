// Log sinks: spdlog to stderr and a rotating file, plus the in-process captures used by tests and replay.
#include "engine/core/Log.h"

#include "engine/core/Utf8.h"
#include "engine/platform/RegularFile.h"

#include <unistd.h>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

struct LogState {
  std::shared_ptr<spdlog::logger> stderrLogger;
  std::shared_ptr<spdlog::logger> fileLogger;
  std::filesystem::path fileDir;
  bool stderrEnabled = true;
  LogLevel stderrLowest = LogLevel::Info;
  std::vector<LogCapture*> captures;
  // The analytics start-up may log from its worker thread while the main thread logs too. Recursive,
  // because a failure inside AttachFile is itself logged.
  std::recursive_mutex mutex;
};

// Quiet threads: how many LogQuietThread live on this thread, and the captures made on it meanwhile.
thread_local int quietDepth = 0;
thread_local std::vector<LogCapture*> quietCaptures;

LogState& State() {
  static LogState state;
  if (!state.stderrLogger) {
    auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    state.stderrLogger = std::make_shared<spdlog::logger>("bracken-marches", sink);
    state.stderrLogger->set_pattern("[%l] %v");
    state.stderrLogger->set_level(spdlog::level::info);
  }
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::Write(LogLevel level, std::string_view text) { Write(level, text, false); }
void Log::Tell(std::string_view text) { Write(LogLevel::Info, text, true); }

void Log::Write(LogLevel level, std::string_view rawText, bool told) {
  if (quietDepth > 0) {
    if (!quietCaptures.empty()) {
      const std::string text = Utf8::Sanitized(rawText);
      for (LogCapture* capture : quietCaptures) {
        capture->entries_.push_back(LogEntry{level, text});
      }
    }
    return;
  }
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  // A message may quote bytes from outside (a garbled file, a path): every line stays valid UTF-8.
  const std::string text = Utf8::Sanitized(rawText);
  for (LogCapture* capture : state.captures) {
    capture->entries_.push_back(LogEntry{level, text});
  }
  const auto spdLevel = ToSpd(level);
  if (state.stderrEnabled && (told || level >= state.stderrLowest)) {
    state.stderrLogger->log(spdLevel, "{}", text);
  }
  if (state.fileLogger) {
    state.fileLogger->log(spdLevel, "{}", text);
  }
}

bool Log::AttachFile(const std::filesystem::path& dir) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  if (state.fileLogger && state.fileDir == dir) {
    return true;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The file is opened as every file the game writes is: before each open (this one and each after a
  // rotation) whatever lies at its name must be a regular file, so a FIFO there is refused instead of
  // hanging the game and a symbolic link is never written through.
  spdlog::file_event_handlers handlers;
  handlers.before_open = [](const spdlog::filename_t& file) {
    std::string error;
    const int fd = RegularFile::OpenForWriting(file, RegularFile::WriteMode::Append, &error);
    if (fd < 0) {
      throw spdlog::spdlog_ex(error);
    }
    ::close(fd);
  };
  try {
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((dir / "bracken-marches.log").string(),
                                                                       1024 * 1024, 3, false, handlers);
    state.fileLogger = std::make_shared<spdlog::logger>("bracken-marches-file", sink);
    state.fileLogger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    state.fileLogger->flush_on(spdlog::level::warn);
    state.fileDir = dir;
    return true;
  } catch (const spdlog::spdlog_ex& ex) {
    state.fileLogger.reset();
    Warning(std::string("Could not open the log file in ") + dir.string() + ": " + ex.what());
    return false;
  }
}

void Log::SetStderrEnabled(bool enabled) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
}

void Log::SetStderrLevel(LogLevel lowest) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.stderrLowest = lowest;
}

// A depth, not a flag: with two nested, the count goes 1, 2, 1, and the thread stays quiet until
// the outer one ends.
LogQuietThread::LogQuietThread() { ++quietDepth; }
LogQuietThread::~LogQuietThread() { --quietDepth; }

// The choice is stored because the depth may differ by the time the capture dies. A quiet capture
// must die on the thread that made it, whose list holds its pointer.
LogCapture::LogCapture() : quiet_(quietDepth > 0) {
  if (quiet_) {
    quietCaptures.push_back(this);
    return;
  }
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  state.captures.push_back(this);
}

LogCapture::~LogCapture() {
  if (quiet_) {
    quietCaptures.erase(std::remove(quietCaptures.begin(), quietCaptures.end(), this), quietCaptures.end());
    return;
  }
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  auto& captures = state.captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

// An empty text matches as soon as there is one entry.
bool LogCapture::ContainsSubstring(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.text.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace engine
