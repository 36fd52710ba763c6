// Reads a whole file that must be a regular file of bounded size, and opens the files the game writes, without
// ever blocking on a FIFO or device or writing through a symbolic link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

class RegularFile {
 public:
  enum class Status {
    Read,        // bytes holds the whole file
    Missing,     // nothing at the path
    NotRegular,  // a directory, FIFO, socket or device: never opened for reading
    TooLarge,    // larger than the limit: not read at all
    Failed,      // it could not be opened or a read failed (EIO, EACCES, ...)
  };
  struct Result {
    Status status = Status::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;  // what went wrong, naming the path; empty for Read and Missing
    std::uintmax_t size = 0;  // for TooLarge: how large the file is (at least; it may be growing)
  };

  // Opens the path without following a FIFO's wait for a writer, checks that it is a regular file no larger
  // than maxBytes, and reads it whole. Errors never escape as exceptions.
  static Result Read(const std::filesystem::path& path, std::uintmax_t maxBytes);

  // Opens the path for writing, creating a regular file when nothing is there. What is there already must be a
  // regular file: a FIFO is never waited on (with no reader it is refused at once, with one it is refused
  // as any other kind), and a symbolic link in its place is never followed, so nothing is written outside
  // the directory named. Replace empties the file, Append writes at its end. Returns the open descriptor,
  // or -1 with *error (when given) saying what is wrong, naming the path.
  enum class WriteMode { Replace, Append };
  static int OpenForWriting(const std::filesystem::path& path, WriteMode mode, std::string* error = nullptr);
  // Writes every byte to the descriptor (short writes and interruptions resumed); false with errno set when a
  // write fails.
  static bool WriteAll(int fd, std::span<const std::uint8_t> bytes);
  // Opens for Append, writes the bytes and closes; false with *error saying what failed.
  static bool Append(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);

  // Test seam: makes every read of a regular file fail as a disk error (EIO) would.
  static void SetReadFailureForTests(bool fail);
};

}  // namespace engine
