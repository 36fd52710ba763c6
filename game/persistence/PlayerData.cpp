// JSON writing and strict reading of the saved progress record.
#include "game/persistence/PlayerData.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/BoundedJson.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Turns the progress record into compact JSON and back. Writing copies the five arrays into one
// object; reading parses the text with a depth limit, then passes each array through ReadArray
// with a reader for its element type. The readers test kind and range before converting, since the
// JSON library's get would cast an unfitting number silently.
template <typename T, std::size_t N>
Json ToArray(const std::array<T, N>& values) {
  Json array = Json::array();
  for (const T& value : values) {
    array.push_back(value);
  }
  return array;
}

// The library parses integers without a minus sign as unsigned, so they need only the upper check,
// made unsigned lest values above the int64 maximum turn negative. This relies on low <= 0 <=
// high. For a byte, 256 fails here, -1 fails in the signed branch, and 1.0 is a float and fails
// both.
bool IsInRange(const Json& value, std::int64_t low, std::int64_t high) {
  if (value.is_number_unsigned()) {
    return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(high);
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    return number >= low && number <= high;
  }
  return false;
}

// Reads one member as an array of exactly PLAYERDATA_SIZE elements, each checked and stored by read.
template <typename T, std::size_t N, typename Read>
bool ReadArray(const Json& record, const char* name, std::array<T, N>& out, std::string& error, Read read) {
  const auto member = record.find(name);
  if (member == record.end() || !member->is_array()) {
    error = std::string("\"") + name + "\" is missing or not an array";
    return false;
  }
  if (member->size() != N) {
    error = std::string("\"") + name + "\" has " + std::to_string(member->size()) + " elements instead of " +
            std::to_string(N);
    return false;
  }
  // Elements are stored as they pass, so a failure leaves out partly overwritten; FromJson then
  // drops its whole local record.
  for (std::size_t i = 0; i < N; ++i) {
    if (!read((*member)[i], out[i])) {
      error = std::string("element ") + std::to_string(i) + " of \"" + name + "\" is not valid";
      return false;
    }
  }
  return true;
}

bool ReadInteger(const Json& v, std::int32_t& out) {
  if (!IsInRange(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())) {
    return false;
  }
  out = v.get<std::int32_t>();
  return true;
}

bool ReadFloat(const Json& v, float& out) {
  if (!v.is_number()) {
    return false;
  }
  const double number = v.get<double>();
  // Tested as a double, before narrowing: 1e39 is finite here but above float's maximum of about
  // 3.4e38, and converting it would be undefined.
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    return false;
  }
  out = static_cast<float>(number);
  return true;
}

bool ReadBool(const Json& v, bool& out) {
  if (!v.is_boolean()) {
    return false;
  }
  out = v.get<bool>();
  return true;
}

bool ReadByte(const Json& v, std::uint8_t& out) {
  if (!IsInRange(v, 0, 255)) {
    return false;
  }
  out = v.get<std::uint8_t>();
  return true;
}

// Texts that were never set are written as empty texts; a null is read as one too.
bool ReadString(const Json& v, std::string& out) {
  if (v.is_null()) {
    out.clear();
    return true;
  }
  if (!v.is_string()) {
    return false;
  }
  out = v.get<std::string>();
  return true;
}

}  // namespace

std::string PlayerData::ToJson() const {
  Json record = Json::object();
  // The ordered JSON type keeps insertion order, so the sequence of these assignments sets the
  // member order in the text.
  record["integers"] = ToArray(integers);
  record["floats"] = ToArray(floats);
  record["bools"] = ToArray(bools);
  record["bytes"] = ToArray(bytes);
  record["strings"] = ToArray(strings);
  return record.dump();
}

// The local record is returned only after all five arrays pass. The && chain stops at the first
// failure, so why keeps that array's message; on success *error stays untouched.
std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string* error) {
  std::string why;
  PlayerData data;
  engine::BoundedJson<Json>::Failure failure;
  // An object of arrays of scalars: two levels.
  if (const auto parsed = engine::BoundedJson<Json>::Parse(text, 2, &failure); !parsed) {
    why = failure.message;
  } else {
    const Json& record = *parsed;
    if (!record.is_object()) {
      why = "the text is not a JSON object";
    } else if (ReadArray(record, "integers", data.integers, why, ReadInteger) &&
               ReadArray(record, "floats", data.floats, why, ReadFloat) &&
               ReadArray(record, "bools", data.bools, why, ReadBool) &&
               ReadArray(record, "bytes", data.bytes, why, ReadByte) &&
               ReadArray(record, "strings", data.strings, why, ReadString)) {
      return data;
    }
  }
  if (error != nullptr) {
    *error = why;
  }
  return std::nullopt;
}

}  // namespace game
