// Makes any byte string valid UTF-8, so that log lines and reports can always be written and parsed.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  // True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
  static bool IsValid(std::string_view bytes);
  // The bytes with every byte that does not belong to a well-formed sequence replaced by U+FFFD; valid
  // text comes back unchanged.
  static std::string Sanitized(std::string_view bytes);
};

}  // namespace engine
