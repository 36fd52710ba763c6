// Finds the game's typeface (DejaVu Sans) by name through fontconfig, with Debian's own path as the fallback.
#pragma once

#include <array>
#include <string>

namespace engine {

class FontLocator {
 public:
  enum class Style { Regular, Bold, Italic, BoldItalic };
  // The file of the family's face in that style, or an empty string when none is found.
  static std::string Find(const std::string& family, Style style);
  // DejaVu Sans in that style: fontconfig's answer, else the fonts-dejavu-core path, else "".
  static std::string GameFont(Style style);
  // GameFont() of every style, indexed by Style, with one reading of fontconfig's configuration.
  static std::array<std::string, 4> GameFonts();
};

}  // namespace engine
