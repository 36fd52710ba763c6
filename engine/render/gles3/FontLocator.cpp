// Font lookup through fontconfig, with the font packages' own paths behind it.
#include "engine/render/gles3/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>
#include <future>
#include <mutex>
#include <utility>

namespace engine {

const FontLocator::Face FontLocator::kGameFace{
    "Averia Sans GWF",
    {"Regular", "Bold", "Italic", "Bold Italic"},
    {"/usr/share/fonts/truetype/averia-gwf/AveriaSansGWF-Regular.ttf",
     "/usr/share/fonts/truetype/averia-gwf/AveriaSansGWF-Bold.ttf",
     "/usr/share/fonts/truetype/averia-gwf/AveriaSansGWF-Italic.ttf",
     "/usr/share/fonts/truetype/averia-gwf/AveriaSansGWF-BoldItalic.ttf"}};

const FontLocator::Face FontLocator::kFallbackFace{
    "DejaVu Sans",
    {"Book", "Bold", "Oblique", "Bold Oblique"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf",
     "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf"}};

namespace {

std::size_t IndexOf(FontLocator::Style style) {
  return static_cast<std::size_t>(style);
}

// The file of `family` in the style named `styleName` under an open configuration, or "".
std::string Match(FcConfig* config, const std::string& family, const char* styleName) {
  std::string result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(styleName));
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
  return result;
}

const char* StyleNameIn(const FontLocator::Face& face, const std::string& family, FontLocator::Style style) {
  return family == face.family ? face.styles[IndexOf(style)] : FontLocator::kFallbackFace.styles[IndexOf(style)];
}

// Every style of `face`: fontconfig's answer, else the package's path; empty when the regular one is missing.
std::array<std::string, 4> FaceFiles(FcConfig* config, const FontLocator::Face& face) {
  std::array<std::string, 4> found;
  for (std::size_t i = 0; i < found.size(); ++i) {
    if (config != nullptr) {
      found[i] = Match(config, face.family, face.styles[i]);
    }
    std::error_code error;
    if (found[i].empty() && std::filesystem::exists(face.paths[i], error)) {
      found[i] = face.paths[i];
    }
  }
  if (found[0].empty()) {
    return {};
  }
  for (std::string& file : found) {
    if (file.empty()) {
      file = found[0];  // a missing style is drawn in the regular one rather than in another face
    }
  }
  return found;
}

}  // namespace

std::string FontLocator::Find(const std::string& family, Style style) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) {
    return {};
  }
  std::string result = Match(config, family, StyleNameIn(kGameFace, family, style));
  FcConfigDestroy(config);
  return result;
}

std::string FontLocator::GameFont(Style style) {
  return GameFonts()[IndexOf(style)];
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
  // Loading fontconfig's configuration and font list is most of a lookup's time: it is done once for all.
  FcConfig* config = FcInitLoadConfigAndFonts();
  std::array<std::string, 4> found = FaceFiles(config, kGameFace);
  if (found[0].empty()) {
    found = FaceFiles(config, kFallbackFace);
  }
  if (config != nullptr) {
    FcConfigDestroy(config);
  }
  return found;
}

}  // namespace engine
