// Text layout and glyphs in the browser: the page's canvas text, in the game's typeface that the page
// loads with itself (Averia Sans GWF, as on the desktop), measured and drawn by the library in bracken.js.
#include "engine/render/gles3/TextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

extern "C" {
// Lays the runs out and draws them on the page's text canvas; the picture's size as width * 65536 +
// height, or 0 when nothing is drawn.
int bm_text_render(const char* request);
// Copies the last picture (straight RGBA, rows from the top) to `out`.
void bm_text_copy(std::uint8_t* out);
int bm_text_available();
}

namespace engine {

TextRasterizer::TextRasterizer() { available_ = bm_text_available() != 0; }

TextRasterizer::~TextRasterizer() = default;

bool TextRasterizer::Render(std::span<const TextRun> runs, const Layout& layout, Bitmap& out) {
  if (!available_) {
    return false;
  }
  nlohmann::json request;
  request["wrap"] = layout.wrapWidth;
  request["align"] = layout.horizontalFraction;
  request["spacing"] = layout.lineSpacing;
  nlohmann::json& list = request["runs"] = nlohmann::json::array();
  for (const TextRun& run : runs) {
    const float units = run.size > 0 ? static_cast<float>(run.size) : layout.fontSize;
    const long pixels = std::max(std::lround(units * layout.pixelsPerUnit),
                                 static_cast<long>(std::ceil(layout.minimumPixelSize - 1e-3f)));
    list.push_back({{"text", run.text},
                    {"px", std::clamp(pixels, 1L, 512L)},
                    {"bold", run.bold},
                    {"italic", run.italic},
                    {"rgba", {run.color.r, run.color.g, run.color.b, run.color.a}}});
  }
  const std::string text = request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const int size = bm_text_render(text.c_str());
  if (size <= 0) {
    return false;
  }
  out.Resize(size / 65536, size % 65536);
  bm_text_copy(out.pixels().data());
  return true;
}

}  // namespace engine
