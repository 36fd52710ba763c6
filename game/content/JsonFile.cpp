// JSON content files.
#include "game/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/platform/BoundedJson.h"

namespace game {
namespace {
// nlohmann reports a byte offset; turn it into the line and column a text editor shows.
std::string LineAndColumn(const std::string& text, std::size_t byte) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
}  // namespace

std::optional<JsonFile::Json> JsonFile::Read(const std::filesystem::path& file, ContentErrors& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.AddUnreadable(file.string(), "cannot be opened");
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), file.string(), errors);
}

std::optional<JsonFile::Json> JsonFile::Parse(const std::string& text, const std::string& fileLabel,
                                              ContentErrors& errors) {
  engine::BoundedJson<Json>::Failure failure;
  if (auto document = engine::BoundedJson<Json>::Parse(text, kMaxDepth, &failure)) {
    return document;
  }
  std::string what = failure.message;
  // Drop nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix, or the
  // "[json.exception.out_of_range.406] " of a number too large.
  if (const auto colon = what.find(": "); failure.byte != 0 && colon != std::string::npos) {
    what = what.substr(colon + 2);
  } else if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos) {
    what = what.substr(what.find("] ") + 2);
  }
  if (failure.byte != 0) {
    errors.Add(fileLabel, "", "not valid JSON at " + LineAndColumn(text, failure.byte) + ": " + what);
  } else {
    errors.Add(fileLabel, "", "not a usable JSON document: " + what);
  }
  return std::nullopt;
}

std::string JsonFile::Child(const std::string& path, const std::string& key) { return path + "." + key; }

std::string JsonFile::Index(const std::string& path, std::size_t index) {
  return path + "[" + std::to_string(index) + "]";
}

}  // namespace game
