// UTF-8 validation and repair.
#include "engine/core/Utf8.h"

#include <cstdint>

namespace engine {
namespace {

// Walks a byte string one sequence at a time, with SequenceLength deciding for both public methods
// what is well formed. Validation stops at the first failure, while repair writes this U+FFFD
// there and carries on.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence starting at bytes[at], or 0 when none starts there.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
  const std::uint8_t lead = byte(at);
  if (lead < 0x80) {
    return 1;
  }
  std::size_t length = 0;
  // Only the second byte's range depends on the lead. E0 80 80 fails because 0x80 is below the
  // 0xA0 set for that lead.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) {
      low = 0xA0;  // no overlong forms
    } else if (lead == 0xED) {
      high = 0x9F;  // no surrogates
    }
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) {
      low = 0x90;
    } else if (lead == 0xF4) {
      high = 0x8F;  // nothing past U+10FFFF
    }
  } else {
    // Stray continuation bytes (80 to BF), C0, C1 and F5 upwards can never start a sequence.
    return 0;
  }
  // Text cut off in mid-sequence is malformed, and leaving here keeps the loop below from reading
  // past the end.
  if (at + length > bytes.size()) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
      return 0;
    }
  }
  return length;
}

}  // namespace

bool Utf8::IsValid(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) {
      return false;
    }
    at += length;
  }
  return true;
}

std::string Utf8::Sanitized(std::string_view bytes) {
  if (IsValid(bytes)) {
    return std::string(bytes);
  }
  std::string text;
  // Each replaced byte grows to three, so the 8 spare bytes cover four bad ones before the string
  // has to grow.
  text.reserve(bytes.size() + 8);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t length = SequenceLength(bytes, at);
    if (length == 0) {
      text += kReplacement;
      // Skips one byte only, so good text after a broken lead is kept: E2 41 becomes U+FFFD
      // followed by A.
      ++at;
    } else {
      text.append(bytes.substr(at, length));
      at += length;
    }
  }
  return text;
}

}  // namespace engine
