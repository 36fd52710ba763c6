// JSON content files.
#include "game/content/JsonFile.h"

#include "engine/platform/BoundedJson.h"
#include "engine/platform/RegularFile.h"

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

// "57 MB", "8.1 MB": rounded up to a tenth, so a file just over a limit never reads as the limit itself.
std::string Megabytes(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMegabyte = 1024 * 1024;
  // Whole megabytes and the remainder are scaled apart, so only the remainder is rounded up and
  // the full size is never multiplied by ten. One byte over 8 MB gives 80 + 1 tenths, "8.1 MB";
  // one byte under 9 MB gives 80 + 10, plain "9 MB".
  const std::uintmax_t tenths = bytes / kMegabyte * 10 + ((bytes % kMegabyte) * 10 + kMegabyte - 1) / kMegabyte;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) {
    text += "." + std::to_string(tenths % 10);
  }
  return text + " MB";
}
}  // namespace

std::optional<JsonFile::Json> JsonFile::Read(const std::filesystem::path& file, const SizeLimit& limit,
                                             ContentErrors& errors) {
  const engine::RegularFile::Result read = engine::RegularFile::Read(file, limit.bytes);
  switch (read.status) {
    case engine::RegularFile::Status::Read:
      // The path becomes the label, so syntax errors name the file just as the read errors below
      // do.
      return Parse(std::string(read.bytes.begin(), read.bytes.end()), file.string(), errors);
    case engine::RegularFile::Status::Missing:
      errors.AddUnreadable(file.string(), "cannot be opened");
      break;
    case engine::RegularFile::Status::NotRegular:
      errors.AddUnreadable(file.string(), "not a regular file");
      break;
    case engine::RegularFile::Status::TooLarge:
      errors.AddUnreadable(file.string(), "is " + Megabytes(read.size) + ", more than the " + Megabytes(limit.bytes) +
                                              " " + limit.what + " may be");
      break;
    case engine::RegularFile::Status::Failed:
      errors.AddUnreadable(file.string(), "cannot be read: " + read.error);
      break;
  }
  // Each failing status above has added its own error before it gets here.
  return std::nullopt;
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
    // Cuts at the first ": " only, so a later colon inside the message itself stays.
    what = what.substr(colon + 2);
  } else if (what.rfind("[json.exception.", 0) == 0 && what.find("] ") != std::string::npos) {
    // A message that matches neither form is kept whole.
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
  // Indexes count from zero, so "$.list" and 3 give "$.list[3]", the fourth entry.
  return path + "[" + std::to_string(index) + "]";
}

}  // namespace game
