// Whole-file reads that never block, never read what is not a regular file and never read a huge file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/platform/RegularFile.h"
#include "tests/engine/platform/FifoGuard.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

using engine::RegularFile;
using engine::testing::TempDirectory;
using engine::testing::WriteFileText;
using Status = RegularFile::Status;

TEST(RegularFileTest, OnlyARegularFileWithinTheLimitIsRead) {
  TempDirectory dir;
  WriteFileText(dir / "small", "twelve bytes");
  std::filesystem::create_directory(dir / "directory");
  {
    // A sparse file far beyond any limit: reading it would take gigabytes.
    const int fd = ::open((dir / "huge").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // The shift is done in off_t, so 3 × 2^30 = 3,221,225,472 does not overflow a 32-bit int.
    // ftruncate sets the size without writing data.
    ASSERT_EQ(::ftruncate(fd, off_t{3} << 30), 0);
    ::close(fd);
  }
  struct Case {
    const char* name;
    std::filesystem::path path;
    std::uintmax_t limit;
    Status status;
  };
  // "twelve bytes" is 12 characters long, so a limit of 12 still reads the file and 11 is already
  // too small: the limit is inclusive. A path below a regular file is an error of its own
  // (ENOTDIR), not a missing file, hence Failed instead of Missing.
  const Case cases[] = {
      {"small file", dir / "small", 64, Status::Read},
      {"exactly the limit", dir / "small", 12, Status::Read},
      {"one byte over", dir / "small", 11, Status::TooLarge},
      {"three gigabytes", dir / "huge", 64 * 1024, Status::TooLarge},
      {"a directory", dir / "directory", 64, Status::NotRegular},
      {"nothing there", dir / "missing", 64, Status::Missing},
      {"below a file", dir / "small" / "x", 64, Status::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RegularFile::Result result = RegularFile::Read(c.path, c.limit);
    EXPECT_EQ(result.status, c.status) << result.error;
    if (c.status == Status::Read) {
      EXPECT_EQ(std::string(result.bytes.begin(), result.bytes.end()), "twelve bytes");
      EXPECT_TRUE(result.error.empty());
    } else {
      EXPECT_TRUE(result.bytes.empty());
    }
    // A missing file is exempt here; each other refusal has to name the path in its error text.
    if (c.status != Status::Read && c.status != Status::Missing) {
      EXPECT_NE(result.error.find(c.path.string()), std::string::npos) << result.error;
    }
  }
}

TEST(RegularFileTest, AFifoWithoutWriterIsRefusedAtOnce) {
  TempDirectory dir;
  const auto fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Starts as the one status a FIFO must not give, so a read that never ran or never assigned it
  // fails the expectation below.
  Status status = Status::Read;
  // A plain read-only open of a FIFO waits until somebody opens it for writing, and nobody does
  // here.
  engine::testing::RunsWithoutBlockingOn({fifo}, [&] { status = RegularFile::Read(fifo, 64).status; });
  EXPECT_EQ(status, Status::NotRegular);
}

TEST(RegularFileTest, ADiskErrorIsAFailedReadNotAnException) {
  TempDirectory dir;
  WriteFileText(dir / "file", "content");
  // The switch is static and outlives the test, so it goes back to false before the checks. The
  // file exists and its 7 bytes fit the limit of 64, which leaves the switch as the cause of the
  // failure.
  RegularFile::SetReadFailureForTests(true);
  const RegularFile::Result result = RegularFile::Read(dir / "file", 64);
  RegularFile::SetReadFailureForTests(false);
  EXPECT_EQ(result.status, Status::Failed);
  EXPECT_NE(result.error.find("Input/output error"), std::string::npos) << result.error;
}

}  // namespace
