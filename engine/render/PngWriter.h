// Writes an RGBA picture as a PNG file: no compression (stored deflate blocks), so no compression library.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class PngWriter {
 public:
  static std::vector<std::uint8_t> Encode(const Bitmap& image);
  // Writes the file whole, then renames it over `path` (see AtomicFile), without flushing it to the disk.
  // False (with *error saying why) when the picture is empty or the file cannot be written.
  static bool Write(const Bitmap& image, const std::filesystem::path& path, std::string* error = nullptr);

  static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
  static std::uint32_t Adler32(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
