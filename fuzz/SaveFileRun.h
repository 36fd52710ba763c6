// One run of the game against a save file: start, read the file, clear a level, and check what was written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

class SaveFileRun {
 public:
  // Puts the bytes in place as the save file, starts the save manager as a new run would, clears a level
  // and aborts unless the file now holds a valid record with that level and at least the progress that
  // was read.
  static void WithFileBytes(const std::uint8_t* data, std::size_t size);
};

}  // namespace fuzz
