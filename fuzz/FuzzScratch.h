// A private scratch directory for the fuzz targets that must go through real files, and a quiet log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

class FuzzScratch {
 public:
  // The process's scratch directory (created at first use, removed at exit), with the log silenced so
  // millions of runs do not flood stderr.
  static const std::filesystem::path& Directory();
  // Replaces the file with exactly these bytes.
  static void WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
  // Empties the directory, so each run starts from nothing.
  static void Clear();
};

}  // namespace fuzz
