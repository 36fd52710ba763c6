// Crash-safe file replacement over POSIX calls, and the renaming of damaged files.
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <vector>
#include <utility>

#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

// Write wraps its bytes in a one-piece producer for WriteStreamed, which does the real work: open
// the temporary file, let the producer fill it, flush, close, rename, then flush the parent
// directory. Whether it flushes depends on the caller's Flush and on a mutex-guarded list of
// scratch directories shared by the process. MoveAside stands apart and only renames. Failures
// pass through Fail, which fills the optional error text.
AtomicFile::FaultForTests g_fault = AtomicFile::FaultForTests::None;
std::atomic<std::uint64_t> g_syncs{0};

std::mutex& ScratchMutex() {
  static std::mutex mutex;
  return mutex;
}

// Callers hold ScratchMutex for as long as they use the list. Entries are kept in Normal form, and
// a directory added twice is listed twice.
std::vector<std::filesystem::path>& ScratchDirectories() {
  static std::vector<std::filesystem::path> dirs;
  return dirs;
}

// Makes paths comparable as text: absolute against the current directory, with "." and ".." folded
// and symbolic links left unresolved. If no absolute path can be had, the path as given is
// normalized.
std::filesystem::path Normal(const std::filesystem::path& p) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(p, ec);
  std::filesystem::path normal = (ec ? p : absolute).lexically_normal();
  if (normal.has_parent_path() && normal.filename().empty()) {
    normal = normal.parent_path();  // "dir/" names the same directory as "dir"
  }
  return normal;
}

// Compares whole components, not characters: with dir /tmp/run, the file /tmp/run/a/b matches, but
// /tmp/run2/a fails at run2 against run. The directory itself also counts as under it. Both paths
// must already be in Normal form.
bool IsUnder(const std::filesystem::path& file, const std::filesystem::path& dir) {
  auto d = dir.begin();
  auto f = file.begin();
  for (; d != dir.end(); ++d, ++f) {
    if (f == file.end() || *f != *d) {
      return false;
    }
  }
  return true;
}

bool InScratchDirectory(const std::filesystem::path& file) {
  const std::lock_guard<std::mutex> lock(ScratchMutex());
  if (ScratchDirectories().empty()) {
    return false;
  }
  const std::filesystem::path normal = Normal(file);
  return std::any_of(ScratchDirectories().begin(), ScratchDirectories().end(),
                     [&](const std::filesystem::path& dir) { return IsUnder(normal, dir); });
}

int Sync(int fd) {
  // Counted before fsync runs, so a flush that fails is counted too.
  g_syncs.fetch_add(1, std::memory_order_relaxed);
  return ::fsync(fd);
}

bool Fail(std::string* error, std::string text) {
  if (error != nullptr) {
    *error = std::move(text);
  }
  return false;
}

// Reads errno, so it has to run before a later call such as close or unlink can overwrite the
// cause.
std::string Errno(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Makes the rename itself durable. Best effort: some file systems refuse fsync on a directory.
void SyncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    Sync(fd);
    ::close(fd);
  }
}

// Resolves to one second, so two files moved aside within the same second get the same stamp; the
// counter in MoveAside tells them apart.
std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error,
                       Flush flush) {
  return WriteStreamed(path, [bytes](const Sink& sink) { return sink(bytes); }, error, flush);
}

bool AtomicFile::WriteStreamed(const std::filesystem::path& path, const std::function<bool(const Sink&)>& produce,
                               std::string* error, Flush flush) {
  if (path.filename().empty()) {
    return Fail(error, "No file name in " + path.string());
  }
  // One fixed temporary name per target: a temporary file left by a crash is simply overwritten next time.
  std::filesystem::path temp = path;
  // Appended to the whole name, so save.json becomes save.json.tmp beside it. Staying in one
  // directory matters because rename cannot cross file systems.
  temp += ".tmp";

  const bool durable = flush == Flush::ToDisk && !InScratchDirectory(path);
  // Whatever lies at the temporary name is refused unless it is a regular file: a FIFO there must not hang
  // the game, and a symbolic link must not carry the bytes elsewhere.
  std::string openError;
  const int fd = RegularFile::OpenForWriting(temp, RegularFile::WriteMode::Replace, &openError);
  if (fd < 0) {
    return Fail(error, "Could not create the temporary file: " + openError);
  }
  const bool written =
      produce([fd](std::span<const std::uint8_t> piece) { return RegularFile::WriteAll(fd, piece); });
  std::string failure;
  if (!written) {
    failure = Errno("Could not write", temp);
  } else if (durable && Sync(fd) != 0) {
    failure = Errno("Could not flush", temp);
  }
  // Closes the descriptor after a failed write or flush as well. A close error is reported only
  // when nothing failed earlier, so the first cause is kept.
  if (::close(fd) != 0 && failure.empty()) {
    failure = Errno("Could not close", temp);
  }
  if (!failure.empty()) {
    ::unlink(temp.c_str());
    return Fail(error, failure);
  }

  if (g_fault == FaultForTests::CrashBeforeRename) {
    return Fail(error, "Simulated crash before renaming " + temp.string());
  }

  if (::rename(temp.c_str(), path.c_str()) != 0) {
    failure = Errno("Could not rename " + temp.string() + " to", path);
    ::unlink(temp.c_str());
    return Fail(error, failure);
  }
  // The target already has its new content here, so a failed directory flush does not change the
  // result.
  if (durable) {
    SyncDirectory(path.parent_path());
  }
  return true;
}

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& path, std::string* error) {
  const std::string base = path.string() + ".corrupt-" + UtcStamp();
  std::filesystem::path target = base;
  // rename would silently replace an existing file, so a free name is looked for first: base, then
  // base-1, then base-2. symlink_status does not follow links, so a dangling link counts as taken.
  for (int n = 1; n < 1000; ++n) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
      break;
    }
    target = base + "-" + std::to_string(n);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Fail(error, Errno("Could not rename " + path.string() + " to", target));
    return std::nullopt;
  }
  return target;
}

void AtomicFile::AddScratchDirectory(const std::filesystem::path& dir) {
  const std::lock_guard<std::mutex> lock(ScratchMutex());
  ScratchDirectories().push_back(Normal(dir));
}

void AtomicFile::RemoveScratchDirectory(const std::filesystem::path& dir) {
  const std::lock_guard<std::mutex> lock(ScratchMutex());
  auto& dirs = ScratchDirectories();
  // Erases a single entry, so a directory added twice stays registered until it is removed twice.
  // An unknown directory is ignored.
  const auto it = std::find(dirs.begin(), dirs.end(), Normal(dir));
  if (it != dirs.end()) {
    dirs.erase(it);
  }
}

std::uint64_t AtomicFile::SyncCount() {
  return g_syncs.load(std::memory_order_relaxed);
}

void AtomicFile::SetFaultForTests(FaultForTests fault) {
  g_fault = fault;
}

}  // namespace engine
