// Lays out and renders styled text runs with SDL2_ttf into a picture: lines break at '\n' and, when a width
// is given, between words; each line is aligned within the block. Glyphs keep their run's colour.
#pragma once

#include <map>
#include <span>
#include <string>

#include "engine/render/Bitmap.h"
#include "engine/ui/RichText.h"

// SDL_ttf's font; the browser's build draws with the page's canvas text instead and has none.
struct _TTF_Font;

namespace engine {

class TextRasterizer {
 public:
  struct Layout {
    float fontSize = 14.0f;           // the text's own size, canvas units
    float pixelsPerUnit = 1.0f;       // canvas units to pixels
    float wrapWidth = 0.0f;           // pixels; 0 or less keeps each line whole
    float horizontalFraction = 0.0f;  // 0 left, 0.5 centre, 1 right
    float lineSpacing = 1.0f;
    float minimumPixelSize = 0.0f;    // no run is drawn smaller, whatever its own size
  };

  TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;
  ~TextRasterizer();

  // False when no font could be found or opened (logged once); nothing is drawn then.
  bool available() const { return available_; }
  // Renders the runs into `out` (resized to the text's extent). False when there is nothing to show.
  bool Render(std::span<const TextRun> runs, const Layout& layout, Bitmap& out);

 private:
  _TTF_Font* Font(int pixelSize, bool bold, bool italic);

  bool available_ = false;
  std::string paths_[4];
  std::map<int, _TTF_Font*> fonts_;
};

}  // namespace engine
