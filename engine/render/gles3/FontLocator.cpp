// Font lookup through fontconfig.
#include "engine/render/gles3/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace engine {
namespace {

const char* StyleName(FontLocator::Style style) {
  switch (style) {
    case FontLocator::Style::Bold:
      return "Bold";
    case FontLocator::Style::Italic:
      return "Oblique";
    case FontLocator::Style::BoldItalic:
      return "Bold Oblique";
    case FontLocator::Style::Regular:
      break;
  }
  return "Book";
}

const char* DebianPath(FontLocator::Style style) {
  switch (style) {
    case FontLocator::Style::Bold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontLocator::Style::Italic:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
    case FontLocator::Style::BoldItalic:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
    case FontLocator::Style::Regular:
      break;
  }
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

}  // namespace

std::string FontLocator::Find(const std::string& family, Style style) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    return {};
  }
  std::string result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(StyleName(style)));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult matchResult = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, pattern, &matchResult); match != nullptr) {
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    // fontconfig always answers with something; only the asked family counts.
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        family == reinterpret_cast<const char*>(matchedFamily) &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      result = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return result;
}

std::string FontLocator::GameFont(Style style) {
  std::string found = Find("DejaVu Sans", style);
  if (!found.empty()) {
    return found;
  }
  std::error_code error;
  if (std::filesystem::exists(DebianPath(style), error)) {
    return DebianPath(style);
  }
  return {};
}

}  // namespace engine
