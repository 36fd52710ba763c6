// Reads a JSON content file, keeping key order; a syntax error names the file, line and column.
#pragma once

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"

namespace game {

class JsonFile {
 public:
  using Json = nlohmann::ordered_json;

  // The parsed document, or nothing with the problem added to `errors`.
  static std::optional<Json> Read(const std::filesystem::path& file, ContentErrors& errors);
  static std::optional<Json> Parse(const std::string& text, const std::string& fileLabel, ContentErrors& errors);

  // "$", "$.key", "$.list[3]" — the path notation of every content error.
  static std::string Child(const std::string& path, const std::string& key);
  static std::string Index(const std::string& path, std::size_t index);
};

}  // namespace game
