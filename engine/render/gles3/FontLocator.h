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
  // GameFont() of every style, indexed by Style, with one reading of fontconfig's configuration. After
  // PrepareInBackground, the answer that lookup gives (waiting for it when it is still under way).
  static std::array<std::string, 4> GameFonts();
  // Starts GameFonts()'s lookup on another thread, for the process: call early (the desktop game does
  // before opening its window). Later calls do nothing.
  static void PrepareInBackground();

 private:
  static std::array<std::string, 4> LookUpGameFonts();
};

}  // namespace engine
