// Reads a whole file that must be a regular file of bounded size, without ever blocking on a FIFO or device.
#pragma once

#include <cstdint>
#include <filesystem>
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
  };

  // Opens the path without following a FIFO's wait for a writer, checks that it is a regular file no larger
  // than maxBytes, and reads it whole. Errors never escape as exceptions.
  static Result Read(const std::filesystem::path& path, std::uintmax_t maxBytes);

  // Test seam: makes every read of a regular file fail as a disk error (EIO) would.
  static void SetReadFailureForTests(bool fail);
};

}  // namespace engine
