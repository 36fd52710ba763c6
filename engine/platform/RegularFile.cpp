// Bounded whole-file reads and safe opens for writing over POSIX calls.
#include "engine/platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// One flag for the whole process, shared by all threads. Read looks at it only after the open,
// type and size checks, so Missing, NotRegular and TooLarge still come out while it is set.
bool g_failReads = false;

RegularFile::Result Outcome(RegularFile::Status status, std::string error) {
  RegularFile::Result result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

// The code comes in as a value because building the text can itself change errno.
std::string Errno(const std::string& what, const std::filesystem::path& path, int code) {
  return what + " " + path.string() + ": " + std::strerror(code);
}

// Closes its descriptor on every return path. A negative value means there is nothing to close, so
// the result of a failed open can be wrapped before it is checked.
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
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& path, std::uintmax_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for good.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    const int code = errno;
    // Only ENOENT counts as missing. A parent that is not a directory (ENOTDIR), for example, ends
    // as Failed.
    if (code == ENOENT) {
      return Outcome(Status::Missing, {});
    }
    return Outcome(Status::Failed, Errno("Could not open", path, code));
  }
  struct stat info {};
  // Examines the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (::fstat(fd.get(), &info) != 0) {
    return Outcome(Status::Failed, Errno("Could not examine", path, errno));
  }
  if (!S_ISREG(info.st_mode)) {
    return Outcome(Status::NotRegular, path.string() + " is not a regular file");
  }
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  // A file of exactly maxBytes is still accepted.
  if (size > maxBytes) {
    Result tooLarge = Outcome(Status::TooLarge, path.string() + " holds " + std::to_string(size) +
                                                    " bytes, more than the " + std::to_string(maxBytes) + " expected");
    tooLarge.size = size;
    return tooLarge;
  }
  if (g_failReads) {
    return Outcome(Status::Failed, Errno("Could not read", path, EIO));
  }
  Result result;
  // Only a size hint, already bounded by the check above; the loop runs until read returns 0,
  // whatever size fstat gave.
  result.bytes.reserve(static_cast<std::size_t>(size));
  std::uint8_t chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return Outcome(Status::Failed, Errno("Could not read", path, errno));
    }
    if (n == 0) {
      break;
    }
    // The file may grow while it is read.
    if (result.bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      Result grown = Outcome(Status::TooLarge, path.string() + " grew beyond the " + std::to_string(maxBytes) +
                                                   " bytes expected");
      // With a limit of 10000, 8192 bytes held and 4096 more just read, this reports 12288; the
      // bytes gathered so far are dropped.
      grown.size = result.bytes.size() + static_cast<std::size_t>(n);
      return grown;
    }
    result.bytes.insert(result.bytes.end(), chunk, chunk + n);
  }
  result.status = Status::Read;
  return result;
}

int RegularFile::OpenForWriting(const std::filesystem::path& path, WriteMode mode, std::string* error) {
  // O_NOFOLLOW covers only the last part of the path: links among its directories are still
  // followed.
  const int flags = O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC |
                    (mode == WriteMode::Replace ? O_TRUNC : O_APPEND);
  const auto fail = [error](std::string text) {
    if (error != nullptr) {
      *error = std::move(text);
    }
    return -1;
  };
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    const int code = errno;
    if (code == ELOOP) {
      return fail(path.string() + " is a symbolic link; a file is never written through one");
    }
    if (code == ENXIO || code == EISDIR) {  // ENXIO: a FIFO that nobody reads
      return fail(path.string() + " is not a regular file");
    }
    return fail(Errno("Could not open", path, code));
  }
  // From here each failing return closes the descriptor.
  Descriptor owned(fd);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    return fail(Errno("Could not examine", path, errno));
  }
  // A FIFO that has a reader opens without error, so it is caught only here.
  if (!S_ISREG(info.st_mode)) {
    return fail(path.string() + " is not a regular file");
  }
  // Gives up ownership, so the caller must close the descriptor.
  return owned.release();
}

bool RegularFile::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // If 4096 of 10000 bytes are taken, the next call starts at offset 4096 with 5904 left. An
    // empty span makes no call and succeeds.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool RegularFile::Append(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error) {
  Descriptor fd(OpenForWriting(path, WriteMode::Append, error));
  if (fd.get() < 0) {
    return false;
  }
  // Bytes written before a failure stay in the file. The message is built before the destructor's
  // close, which could change errno.
  if (!WriteAll(fd.get(), bytes)) {
    if (error != nullptr) {
      *error = Errno("Could not write", path, errno);
    }
    return false;
  }
  return true;
}

void RegularFile::SetReadFailureForTests(bool fail) {
  g_failReads = fail;
}

}  // namespace engine
