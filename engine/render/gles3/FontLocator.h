// Finds the game's typeface (Averia Sans GWF, from Debian's fonts-averia-sans-gwf) through fontconfig, with
// the package's installed path as the fallback, and DejaVu Sans the same way where it is not installed.
#pragma once

#include <array>
#include <string>

namespace engine {

class FontLocator {
 public:
  enum class Style { Regular, Bold, Italic, BoldItalic };
  // A typeface: its family name for fontconfig, its style names and where its Debian package puts its files.
  struct Face {
    const char* family;
    std::array<const char*, 4> styles;  // indexed by Style
    std::array<const char*, 4> paths;
  };
  static const Face kGameFace;
  static const Face kFallbackFace;

  // The file of the family's face in that style, or an empty string when none is found.
  static std::string Find(const std::string& family, Style style);
  // The game's typeface in that style (else DejaVu Sans): fontconfig's answer, else the package's path, else "".
  static std::string GameFont(Style style);
  // GameFont() of every style, indexed by Style, with one reading of fontconfig's configuration; every style
  // comes from the same face. After PrepareInBackground, the answer that lookup gives (waiting for it when
  // it is still under way).
  static std::array<std::string, 4> GameFonts();
  // Starts GameFonts()'s lookup on another thread, for the process: call early (the desktop game does
  // before opening its window). Later calls do nothing.
  static void PrepareInBackground();

 private:
  static std::array<std::string, 4> LookUpGameFonts();
};

}  // namespace engine
