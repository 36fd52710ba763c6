// Scratch directory of the fuzz targets.
#include "fuzz/FuzzScratch.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"

namespace fuzz {
namespace {

// Owns one temporary directory per process, made on the first call to Directory() and deleted when
// statics are destroyed. Creating it also silences the log, and a failure to create it aborts.
struct Scratch {
  std::filesystem::path path;
  Scratch() {
    engine::Log::SetStderrEnabled(false);
    // mkdtemp overwrites the X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "bracken-marches-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    path = pattern;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    // The error_code overload reports failures without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& FuzzScratch::Directory() {
  static Scratch scratch;
  return scratch.path;
}

void FuzzScratch::WriteFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::abort();
  }
}

void FuzzScratch::Clear() {
  // Removes only the entries, since the directory itself is created just once.
  for (const auto& entry : std::filesystem::directory_iterator(Directory())) {
    std::filesystem::remove_all(entry.path());
  }
}

}  // namespace fuzz
