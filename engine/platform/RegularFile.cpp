// Bounded whole-file reads over POSIX calls.
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// Opens a path without waiting, examines the opened descriptor, and reads it in chunks under a
// byte limit. Each way out is a Result: Outcome builds those that carry no bytes, Errno words the
// system's reason, and Descriptor closes the file on every return. The kind is checked before the
// size and the size before the test switch, so a forced failure shows only for a regular file
// within the limit.
bool g_failReads = false;

RegularFile::Result Outcome(RegularFile::Status status, std::string error) {
  RegularFile::Result result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

std::string Errno(const std::string& what, const std::filesystem::path& path, int code) {
  return what + " " + path.string() + ": " + std::strerror(code);
}

// Copying is deleted because two owners would close the same descriptor number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    // Copied at once, since later library calls may overwrite errno.
    const int code = errno;
    if (code == ENOENT) {
      return Outcome(Status::Missing, {});
    }
    return Outcome(Status::Failed, Errno("Could not open", path, code));
  }
  struct stat info {};
  // Asks the descriptor, not the path, so the file checked is the file read even if the path is
  // replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) {
    return Outcome(Status::Failed, Errno("Could not examine", path, errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return Outcome(Status::NotRegular, path.string() + " is not a regular file");
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (size > maxBytes) {
    return Outcome(Status::TooLarge, path.string() + " holds " + std::to_string(size) +
                                         " bytes, more than the " + std::to_string(maxBytes) + " expected");
  }
  if (g_failReads) {
    return Outcome(Status::Failed, Errno("Could not read", path, EIO));
  }
  Result result;
  result.bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      // A signal arrived before any byte was read; the same read is simply tried again.
      if (errno == EINTR) {
        continue;
      }
      return Outcome(Status::Failed, Errno("Could not read", path, errno));
    }
    // End of file, not the size seen earlier, ends the loop: a file that shrank still counts as
    // Read.
    if (n == 0) {
      break;
    }
    // The file may grow while it is read.
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      // With a limit of 5000, chunks of 4096 and 904 bytes pass, and one byte more ends here with
      // the bytes dropped.
      return Outcome(Status::TooLarge, path.string() + " grew beyond the " + std::to_string(maxBytes) +
                                           " bytes expected");
    }
    result.bytes.insert(result.bytes.end(), chunk, chunk + n);
  }
  result.status = Status::Read;
  return result;
}

void RegularFile::SetReadFailureForTests(bool fail) {
  g_failReads = fail;
}

}  // namespace engine
