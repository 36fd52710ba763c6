// The rich-text markup of texts: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>, <b>, <i> and
// <size=N>, each closed by its own </tag> and properly nested. Anything else between angle brackets, a tag
// that is never closed, a closing tag without its opening one, or a bad colour or size shows as plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"

namespace engine {

// A stretch of visible text drawn in one style.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;  // 0: the text's own font size
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  // Splits `markup` into runs of one style, in order; text outside colour tags takes `baseColor`. Empty runs
  // are left out and neighbouring runs of the same style are merged. `runs` is cleared first.
  static void Parse(std::string_view markup, const Color& baseColor, std::vector<TextRun>& runs);
  // The visible characters only.
  static std::string StripTags(std::string_view markup);
  // "#RRGGBB", "#RRGGBBAA" (hexadecimal digits in either case) or a colour name such as "red".
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
