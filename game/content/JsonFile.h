// Reads a JSON content file, keeping key order; a syntax error names the file, line and column.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"

namespace game {

class JsonFile {
 public:
  using Json = nlohmann::ordered_json;
  // The deepest nesting of objects and arrays a content file may have; the formats need four levels.
  static constexpr int kMaxDepth = 8;

  // How large a content file may be, and what such a file is called in the message about one larger.
  struct SizeLimit {
    std::uintmax_t bytes;
    const char* what;  // "a level file"
  };

  // The parsed document, or nothing with the problem added to `errors`: no file there, something that is
  // not a regular file (a directory, FIFO or device is never read, so it cannot block or run on for good),
  // a file larger than the limit (never read), a read error, a syntax error with its line and column, a
  // number too large, or nesting deeper than kMaxDepth (refused before it is built).
  static std::optional<Json> Read(const std::filesystem::path& file, const SizeLimit& limit, ContentErrors& errors);
  static std::optional<Json> Parse(const std::string& text, const std::string& fileLabel, ContentErrors& errors);

  // "$", "$.key", "$.list[3]" — the path notation of every content error.
  static std::string Child(const std::string& path, const std::string& key);
  static std::string Index(const std::string& path, std::size_t index);
};

}  // namespace game
