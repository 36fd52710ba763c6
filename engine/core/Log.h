// The platform log: three levels to stderr and a rotating file in the data directory; capturable in tests.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Adds the rotating file "bracken-marches.log" inside dir (created if missing). Safe to call again.
  static void AttachFile(const std::filesystem::path& dir);
  // Stderr output can be silenced for headless tools whose stdout/stderr is machine-read.
  static void SetStderrEnabled(bool enabled);
};

// Records every entry written while it lives (captures nest; each sees everything written in its lifetime).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }
  bool Contains(LogLevel level, std::string_view text) const;
  bool ContainsSubstring(std::string_view text) const;
  std::size_t Count(LogLevel level) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
