// Reads the plain JSON that content files are made of straight into a document builder, several times
// faster than the full parser; anything else it leaves to the full parser.
#pragma once

#include <cerrno>
#include <cmath>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

// Plain JSON: objects, lists, true, false, null, numbers, and strings of printable ASCII without escapes,
// with spaces, tabs and line breaks between them. Each value reaches the builder as the full parser
// would hand it over (the same calls in the same order, numbers converted by the same C functions), so
// the document is the same. Read gives up at the first byte outside plain JSON or the first syntax error:
// the caller then parses the text again with the full parser, which reads the rest of JSON (escapes,
// UTF-8, a byte order mark) and words every error. It gives up too when the builder refuses a call, and at
// containers nested deeper than kMaxDepth, so that its recursion is bounded whatever the builder allows.
template <class Builder>
class PlainJsonReader {
 public:
  // Far deeper than any file the game reads; a frame of the recursion per level costs some hundred bytes.
  static constexpr int kMaxDepth = 256;

  // True when the whole text is one plain JSON value and the builder took all of it.
  static bool Read(std::string_view text, Builder& builder) {
    PlainJsonReader reader(text, builder);
    return reader.Value() && (reader.SkipSpace(), reader.at_ == reader.end_);
  }

 private:
  // A whole number of at most 18 digits fits both 64-bit types, with or without its sign.
  static constexpr std::ptrdiff_t kDigitsThatAlwaysFit = 18;

  PlainJsonReader(std::string_view text, Builder& builder)
      : at_(text.data()), end_(text.data() + text.size()), point_(*std::localeconv()->decimal_point),
        builder_(builder) {}

  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) {
      ++at_;
    }
  }

  // The next byte after spaces, or 0 at the end of the text.
  char Peek() {
    SkipSpace();
    return at_ != end_ ? *at_ : '\0';
  }

  bool Value() {
    switch (Peek()) {
      case '{':
      case '[': {
        if (depth_ == kMaxDepth) {
          return false;
        }
        ++depth_;
        const bool read = *at_ == '{' ? Object() : List();
        --depth_;
        return read;
      }
      case '"': {
        std::string text;
        return String(text) && builder_.string(text);
      }
      case 't':
        return Literal("true") && builder_.boolean(true);
      case 'f':
        return Literal("false") && builder_.boolean(false);
      case 'n':
        return Literal("null") && builder_.null();
      default:
        return Number();
    }
  }

  bool Object() {
    ++at_;
    if (!builder_.start_object(static_cast<std::size_t>(-1))) {
      return false;
    }
    if (Peek() == '}') {
      ++at_;
      return builder_.end_object();
    }
    for (;;) {
      std::string key;
      if (Peek() != '"' || !String(key) || Peek() != ':') {
        return false;
      }
      ++at_;
      if (!builder_.key(key) || !Value()) {
        return false;
      }
      const char next = Peek();
      if (next != '}' && next != ',') {
        return false;
      }
      ++at_;
      if (next == '}') {
        return builder_.end_object();
      }
    }
  }

  bool List() {
    ++at_;
    if (!builder_.start_array(static_cast<std::size_t>(-1))) {
      return false;
    }
    if (Peek() == ']') {
      ++at_;
      return builder_.end_array();
    }
    for (;;) {
      if (!Value()) {
        return false;
      }
      const char next = Peek();
      if (next != ']' && next != ',') {
        return false;
      }
      ++at_;
      if (next == ']') {
        return builder_.end_array();
      }
    }
  }

  // A string of printable ASCII without escapes; the opening quote is under the cursor.
  bool String(std::string& text) {
    const char* const start = ++at_;
    while (at_ != end_ && *at_ != '"') {
      const auto byte = static_cast<unsigned char>(*at_);
      if (byte < 0x20 || byte > 0x7e || byte == '\\') {
        return false;
      }
      ++at_;
    }
    if (at_ == end_) {
      return false;
    }
    text.assign(start, at_);
    ++at_;
    return true;
  }

  bool Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) {
      return false;
    }
    at_ += word.size();
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, classed and converted as the full parser does: a whole
  // number without a sign as unsigned, with one as signed, and one that does not fit, or has a fraction or
  // an exponent, as a double (one that is not finite is the full parser's error to report).
  bool Number() {
    const char* const start = at_;
    bool whole = true;
    if (at_ != end_ && *at_ == '-') {
      ++at_;
    }
    if (at_ == end_ || !IsDigit(*at_)) {
      return false;
    }
    if (*at_ == '0') {
      ++at_;
    } else {
      while (at_ != end_ && IsDigit(*at_)) {
        ++at_;
      }
    }
    if (at_ != end_ && *at_ == '.') {
      whole = false;
      ++at_;
      if (at_ == end_ || !IsDigit(*at_)) {
        return false;
      }
      while (at_ != end_ && IsDigit(*at_)) {
        ++at_;
      }
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      ++at_;
      if (at_ != end_ && (*at_ == '+' || *at_ == '-')) {
        ++at_;
      }
      if (at_ == end_ || !IsDigit(*at_)) {
        return false;
      }
      while (at_ != end_ && IsDigit(*at_)) {
        ++at_;
      }
    }
    const bool negative = *start == '-';
    const char* const digits = negative ? start + 1 : start;
    if (whole && at_ - digits <= kDigitsThatAlwaysFit) {
      // What the C functions below would give, without their copy and their locale.
      std::uint64_t magnitude = 0;
      for (const char* d = digits; d != at_; ++d) {
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*d - '0');
      }
      return negative ? builder_.number_integer(-static_cast<std::int64_t>(magnitude))
                      : builder_.number_unsigned(magnitude);
    }
    // The C functions read a terminated copy, with the decimal point of the C locale as the full parser
    // writes it.
    std::string token(start, at_);
    for (char& c : token) {
      c = c == '.' ? point_ : c;
    }
    char* stop = nullptr;
    errno = 0;
    if (whole && !negative) {
      const unsigned long long value = std::strtoull(token.c_str(), &stop, 10);
      if (errno == 0 && static_cast<std::uint64_t>(value) == value) {
        return builder_.number_unsigned(static_cast<std::uint64_t>(value));
      }
    } else if (whole) {
      const long long value = std::strtoll(token.c_str(), &stop, 10);
      if (errno == 0 && static_cast<std::int64_t>(value) == value) {
        return builder_.number_integer(static_cast<std::int64_t>(value));
      }
    }
    const double value = std::strtod(token.c_str(), &stop);
    if (!std::isfinite(value)) {
      return false;
    }
    return builder_.number_float(value, token);
  }

  const char* at_;
  const char* end_;
  char point_;
  Builder& builder_;
  int depth_ = 0;  // containers open
};

}  // namespace engine
