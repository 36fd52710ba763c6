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
  // Information the player asked for (a screenshot written): on stderr even while it takes errors only.
  static void Tell(std::string_view text);

  // Adds the rotating file "bracken-marches.log" inside dir (created if missing). Safe to call again.
  // False (after a warning saying why) when the file cannot be opened.
  static bool AttachFile(const std::filesystem::path& dir);
  // Stderr output can be silenced for headless tools whose stdout/stderr is machine-read.
  static void SetStderrEnabled(bool enabled);
  // The lowest level that reaches stderr (information, by default); the file and the captures take every
  // level. Normal play keeps the terminal for errors and what the player asked for.
  static void SetStderrLevel(LogLevel lowest);

 private:
  static void Write(LogLevel level, std::string_view text, bool told);
};

// While one lives on a thread, what that thread writes reaches only the captures made on that thread while it
// was quiet: neither stderr, nor the file, nor any other thread's capture. The solver's worlds run on
// threads of their own this way, so a level played in the background never shows in the game's log.
class LogQuietThread {
 public:
  LogQuietThread();
  ~LogQuietThread();
  LogQuietThread(const LogQuietThread&) = delete;
  LogQuietThread& operator=(const LogQuietThread&) = delete;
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
  bool quiet_ = false;  // made on a quiet thread: sees that thread's entries only
};

}  // namespace engine
