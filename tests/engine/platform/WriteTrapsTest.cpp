// What the data directory can hold in place of a file the game writes: a FIFO, read or not, or a symbolic
// link out of it. Every writer refuses it at once and says so; none waits and none writes elsewhere.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RegularFile.h"
#include "tests/engine/platform/FifoGuard.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

using testing::ReadFileText;
using testing::TempDirectory;
using testing::WriteFileText;

// The cases differ in how a write-only open behaves. Without a reader it waits, or fails at once
// under O_NONBLOCK; with a reader it succeeds, so only a look at the file type can refuse it; a
// link is followed to its target unless the open forbids that.
enum class Trap { FifoWithoutReader, FifoWithReader, LinkOutOfTheDirectory };

struct Writer {
  const char* name;
  // For the first two writers this is the temporary file beside the real one, for the other two
  // the final file itself.
  const char* trappedName;  // the name the writer opens inside the data directory
  // Runs while the log is being captured, so the refusal has to reach the log before it returns.
  std::function<void(const std::filesystem::path& dir)> write;
};

const Writer kWriters[] = {
    {"the preference store", "preferences.json.tmp",
     [](const std::filesystem::path& dir) {
       PlayerPrefs::Open(dir / PlayerPrefs::kFileName);
       PlayerPrefs::SetInt("RATE_PANEL_OPEN_ONCE", 1);
       EXPECT_FALSE(PlayerPrefs::Save());
       PlayerPrefs::Close();
     }},
    {"an atomic write", "screenshot.png.tmp",
     [](const std::filesystem::path& dir) {
       const std::vector<std::uint8_t> bytes{'p', 'n', 'g'};
       std::string error;
       EXPECT_FALSE(AtomicFile::Write(dir / "screenshot.png", bytes, &error));
       Log::Warning(error);  // the writer's caller reports it; here the test does
       EXPECT_FALSE(std::filesystem::exists(dir / "screenshot.png"));
     }},
    {"the analytics file", "analytics.jsonl",
     [](const std::filesystem::path& dir) {
       // LogEvent takes no path, so the directory has to be set through Application first.
       Application::SetDataDirectory(dir);
       DesktopAnalyticsService::Get().LogEvent("level_start", {});
     }},
    {"the log file", "bracken-marches.log", [](const std::filesystem::path& dir) { Log::AttachFile(dir); }},
};

TEST(WriteTrapsTest, EveryWriterRefusesWhatIsNotARegularFileAndSaysWhich) {
  const struct {
    const char* name;
    Trap trap;
    const char* reason;
  } traps[] = {
      {"a FIFO that nobody reads", Trap::FifoWithoutReader, "is not a regular file"},
      {"a FIFO with a reader", Trap::FifoWithReader, "is not a regular file"},
      {"a link to a file outside", Trap::LinkOutOfTheDirectory, "is a symbolic link"},
  };
  // Four writers times three traps make twelve runs, each in a temporary directory of its own so
  // that no trap or output carries over.
  for (const Writer& writer : kWriters) {
    for (const auto& t : traps) {
      SCOPED_TRACE(std::string(writer.name) + ", " + t.name);
      TempDirectory tmp;
      const auto dir = tmp / "data";
      std::filesystem::create_directories(dir);
      const auto trapped = dir / writer.trappedName;
      const auto outside = tmp / "outside.txt";
      // Lies beside the data directory, not in it. Its text is the marker that shows later whether
      // a write went through the link.
      WriteFileText(outside, "not the game's");
      int reader = -1;
      if (t.trap == Trap::LinkOutOfTheDirectory) {
        std::filesystem::create_symlink(outside, trapped);
      } else {
        ASSERT_EQ(::mkfifo(trapped.c_str(), 0644), 0);
        if (t.trap == Trap::FifoWithReader) {
          // O_NONBLOCK lets the reading end open although no writer exists yet. It must be open
          // before the writer runs, or this case would be the same as the FIFO without a reader.
          reader = ::open(trapped.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
          ASSERT_GE(reader, 0);
        }
      }

      testing::RunsWithoutBlockingOn({trapped}, [&] {
        LogCapture log;
        writer.write(dir);
        // The message is the full trapped path, a space and the reason, so for the first two
        // writers it has to name the .tmp file and not the final one.
        EXPECT_TRUE(log.ContainsSubstring(trapped.string() + " " + t.reason)) << writer.name;
        EXPECT_GE(log.Count(LogLevel::Warning), 1u);
      });

      EXPECT_EQ(ReadFileText(outside), "not the game's");
      if (reader >= 0) {
        char byte = 0;
        // With nothing written, read gives 0 when no writer holds the FIFO and -1 when one still
        // does; only a delivered byte gives 1.
        EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into the FIFO";
        ::close(reader);
      }
    }
  }
}

}  // namespace
}  // namespace engine
