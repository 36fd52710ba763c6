// The preference store's memory map, its JSON file format and its load and save rules.
#include "engine/platform/PlayerPrefs.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/BoundedJson.h"
#include "engine/platform/RegularFile.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

using Value = std::variant<int, std::string>;

// A dozen short keys; a file far larger than this was not written by the game.
constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

struct PrefsState {
  std::map<std::string, Value, std::less<>> values;
  std::optional<std::filesystem::path> file;
  // What the file is known to hold: the text last read from it or written to it, when it is exactly what a
  // save would write. A save of the same text to a file still of that size is skipped: nothing would change
  // on disk, and the atomic write's flushes cost milliseconds.
  std::optional<std::string> fileText;
  std::uint64_t changes = 0;
};

PrefsState& State() {
  static thread_local PrefsState state;
  return state;
}

// Parses the store file's text; nothing when it is not an object whose members are 32-bit integers or texts.
std::optional<std::map<std::string, Value, std::less<>>> Parse(const std::string& text, std::string& error) {
  BoundedJson<nlohmann::json>::Failure failure;
  // One object of plain values: one level.
  auto parsed = BoundedJson<nlohmann::json>::Parse(text, 1, &failure);
  if (!parsed) {
    error = failure.message;
    return std::nullopt;
  }
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    error = "the top level is not an object";
    return std::nullopt;
  }
  std::map<std::string, Value, std::less<>> values;
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values.emplace(key, value.get<std::string>());
      continue;
    }
    if (value.is_number_integer()) {
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                            : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                  value.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) {
        error = "the value of \"" + key + "\" is out of range";
        return std::nullopt;
      }
      values.emplace(key, value.get<int>());
      continue;
    }
    error = "the value of \"" + key + "\" is neither an integer nor a text";
    return std::nullopt;
  }
  return values;
}

// The file's text for these values; throws nlohmann::json's exception for a text that is not valid UTF-8.
std::string FileText(const std::map<std::string, Value, std::less<>>& values) {
  nlohmann::json json = nlohmann::json::object();
  for (const auto& entry : values) {
    const std::string& key = entry.first;
    std::visit([&json, &key](const auto& v) { json[key] = v; }, entry.second);
  }
  return json.dump(2) + "\n";
}

void SetAsideCorruptFile(const std::filesystem::path& file, const std::string& reason) {
  std::string moveError;
  if (auto movedTo = AtomicFile::MoveAside(file, &moveError)) {
    Log::Warning("The preference file " + file.string() + " is unusable (" + reason + "); moved it to " +
                 movedTo->string() + " and started with empty preferences");
  } else {
    Log::Warning("The preference file " + file.string() + " is unusable (" + reason +
                 "); started with empty preferences; " + moveError);
  }
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& file) {
  PrefsState& state = State();
  ++state.changes;
  state.values.clear();
  state.file = file;
  state.fileText.reset();

  // A FIFO in its place is never waited on, and a disk error is a damaged file rather than an exception.
  const RegularFile::Result read = RegularFile::Read(file, kMaxFileBytes);
  switch (read.status) {
    case RegularFile::Status::Missing:
      return;
    case RegularFile::Status::NotRegular:
      SetAsideCorruptFile(file, "it is not a regular file");
      return;
    case RegularFile::Status::TooLarge:
    case RegularFile::Status::Failed:
      SetAsideCorruptFile(file, read.error);
      return;
    case RegularFile::Status::Read:
      break;
  }
  const std::string text(read.bytes.begin(), read.bytes.end());
  std::string error;
  if (auto values = Parse(text, error)) {
    state.values = std::move(*values);
    try {
      if (FileText(state.values) == text) {
        state.fileText = text;
      }
    } catch (const nlohmann::json::exception&) {
      // A text the parser took but that cannot be written back: the next save decides what to do with it.
    }
  } else {
    SetAsideCorruptFile(file, error);
  }
}

void PlayerPrefs::Close() {
  PrefsState& state = State();
  ++state.changes;
  state.values.clear();
  state.file.reset();
  state.fileText.reset();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  const auto& values = State().values;
  const auto it = values.find(key);
  if (it == values.end()) {
    return defaultValue;
  }
  const int* number = std::get_if<int>(&it->second);
  return number != nullptr ? *number : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
  PrefsState& state = State();
  const auto it = state.values.find(key);
  if (it != state.values.end() && it->second == Value(value)) {
    return;
  }
  state.values.insert_or_assign(std::string(key), value);
  ++state.changes;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  const auto& values = State().values;
  const auto it = values.find(key);
  if (it == values.end()) {
    return std::string(defaultValue);
  }
  const std::string* text = std::get_if<std::string>(&it->second);
  return text != nullptr ? *text : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  PrefsState& state = State();
  const auto it = state.values.find(key);
  if (it != state.values.end()) {
    if (const std::string* text = std::get_if<std::string>(&it->second); text != nullptr && *text == value) {
      return;
    }
  }
  state.values.insert_or_assign(std::string(key), std::string(value));
  ++state.changes;
}

bool PlayerPrefs::HasKey(std::string_view key) {
  return State().values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& values = State().values;
  if (const auto it = values.find(key); it != values.end()) {
    values.erase(it);
    ++State().changes;
  }
}

void PlayerPrefs::DeleteAll() {
  State().values.clear();
  ++State().changes;
}

std::uint64_t PlayerPrefs::Changes() {
  return State().changes;
}

bool PlayerPrefs::Save() {
  PrefsState& state = State();
  if (!state.file) {
    return false;
  }
  std::string text;
  try {
    text = FileText(state.values);
  } catch (const nlohmann::json::exception& ex) {
    // Only a text that is not valid UTF-8 gets here; keep the previous file rather than write a damaged one.
    Log::Warning(std::string("Could not save the preferences: ") + ex.what());
    return false;
  }
  if (state.fileText == text) {
    std::error_code sizeError;
    if (std::filesystem::file_size(*state.file, sizeError) == text.size() && !sizeError) {
      return true;
    }
  }
  state.fileText.reset();
  std::string error;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!AtomicFile::Write(*state.file, std::span<const std::uint8_t>(bytes, text.size()), &error)) {
    Log::Warning("Could not save the preferences: " + error);
    return false;
  }
  state.fileText = std::move(text);
  return true;
}

}  // namespace engine
