// Font lookup through fontconfig.
#include "engine/render/gles3/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>
#include <future>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// Looks up font files by asking fontconfig first and, for the game's typeface, falling back to a
// fixed path if a file exists there. Match runs the query under a configuration that its caller
// opens and destroys. The four game styles can be looked up ahead on another thread:
// PrepareInBackground stores a shared future, and GameFonts waits on it or, when nothing was
// started, does the lookup itself.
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

// The file of `family` in `style` under an open configuration, or "".
std::string Match(FcConfig* config, const std::string& family, FontLocator::Style style) {
  std::string result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(StyleName(style)));
  // Both substitutions must come before FcFontMatch: the first applies the configuration's rules,
  // the second fills in what the pattern still lacks.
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
      // Copied now, since the text belongs to `match` and goes when that is destroyed.
      result = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

std::string OrDebianPath(std::string found, FontLocator::Style style) {
  if (!found.empty()) {
    return found;
  }
  // With an error code, exists() answers false on failure instead of throwing.
  std::error_code error;
  if (std::filesystem::exists(DebianPath(style), error)) {
    return DebianPath(style);
  }
  return {};
}

}  // namespace

std::string FontLocator::Find(const std::string& family, Style style) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    return {};
  }
  std::string result = Match(config, family, style);
  FcConfigDestroy(config);
  return result;
}

std::string FontLocator::GameFont(Style style) {
  return OrDebianPath(Find("DejaVu Sans", style), style);
}

namespace {

std::mutex& PreparedMutex() {
  static std::mutex mutex;
  return mutex;
}

// Holds an invalid future until a lookup is started, which is how callers tell; touch it only
// under PreparedMutex.
std::shared_future<std::array<std::string, 4>>& Prepared() {
  static std::shared_future<std::array<std::string, 4>> prepared;
  return prepared;
}

}  // namespace

void FontLocator::PrepareInBackground() {
  const std::lock_guard<std::mutex> lock(PreparedMutex());
  if (!Prepared().valid()) {
    // Storing the future matters: dropping the last one from std::async would wait for the lookup
    // right here.
    Prepared() = std::async(std::launch::async, &FontLocator::LookUpGameFonts).share();
  }
}

std::array<std::string, 4> FontLocator::GameFonts() {
  {
    const std::lock_guard<std::mutex> lock(PreparedMutex());
    if (Prepared().valid()) {
      // Waits with the mutex held, which cannot deadlock because LookUpGameFonts never takes it. A
      // shared future can be read repeatedly, so later calls get the same answer.
      return Prepared().get();
    }
  }
  return LookUpGameFonts();
}

std::array<std::string, 4> FontLocator::LookUpGameFonts() {
  // Loading fontconfig's configuration and font list is most of a lookup's time: it is done once for all four.
  constexpr std::array<Style, 4> kStyles{Style::Regular, Style::Bold, Style::Italic, Style::BoldItalic};
  // Stays four empty strings if the configuration fails to load, so each style still gets its try
  // at the Debian path below. kStyles follows the enum's order, which makes the result indexable
  // by Style.
  std::array<std::string, 4> found;
  if (FcConfig* config = FcInitLoadConfigAndFonts(); config != nullptr) {
    for (std::size_t i = 0; i < kStyles.size(); ++i) {
      found[i] = Match(config, "DejaVu Sans", kStyles[i]);
    }
    FcConfigDestroy(config);
  }
  for (std::size_t i = 0; i < kStyles.size(); ++i) {
    found[i] = OrDebianPath(std::move(found[i]), kStyles[i]);
  }
  return found;
}

}  // namespace engine
