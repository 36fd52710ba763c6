// Text layout and glyph rendering.
#include "engine/render/gles3/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gles3/FontLocator.h"

namespace engine {
namespace {

// Turns styled runs into one bitmap in three passes: fonts are picked and words placed into lines,
// the lines are summed into a block size, and the glyphs are blended in line by line. Pieces point
// at their run and font, so the runs must outlive the call, while the fonts stay cached until the
// destructor. The style number made here (0 regular, 1 bold, 2 italic, 3 both) indexes the font
// paths and forms part of the cache key. Once a font fails to open, later renders return false at
// once.
int StyleIndex(bool bold, bool italic) {
  return (bold ? 1 : 0) + (italic ? 2 : 0);
}

struct Piece {
  const TextRun* run = nullptr;
  TTF_Font* font = nullptr;
  std::string text;
  int x = 0;
  int width = 0;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int ascent = 0;
  int height = 0;
};

// Stays 0 wide when SDL_ttf cannot measure the text.
int Measure(TTF_Font* font, const std::string& text) {
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

// Splits `text` into words that keep their trailing spaces, so that joining them gives the text back.
void SplitWords(std::string_view text, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    // The word runs on to the next non-space, so "ab  cd" gives "ab  " and "cd", and a leading
    // space becomes a word of its own.
    end = end == std::string_view::npos ? text.size() : text.find_first_not_of(' ', end);
    end = end == std::string_view::npos ? text.size() : end;
    words.push_back(text.substr(start, end - start));
    start = end;
  }
}

}  // namespace

TextRasterizer::TextRasterizer() {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    Log::Error(std::string("Cannot start the font renderer: ") + TTF_GetError());
    return;
  }
  const std::array<std::string, 4> fonts = FontLocator::GameFonts();
  std::copy(fonts.begin(), fonts.end(), std::begin(paths_));
  // Only the regular face is required; a missing style falls back to it in Font.
  available_ = !paths_[0].empty();
  if (!available_) {
    Log::Error("Neither Averia Sans GWF nor DejaVu Sans was found (install fonts-averia-sans-gwf): texts are not drawn");
  }
}

TextRasterizer::~TextRasterizer() {
  for (auto& [key, font] : fonts_) {
    TTF_CloseFont(font);
  }
}

TTF_Font* TextRasterizer::Font(int pixelSize, bool bold, bool italic) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  const int style = StyleIndex(bold, italic);
  // The style takes 0 to 3, so keys cannot collide: 14 pixels in bold italic is 14 * 4 + 3 = 59.
  const int key = pixelSize * 4 + style;
  if (const auto found = fonts_.find(key); found != fonts_.end()) {
    return found->second;
  }
  // A style without its own face is drawn by SDL_ttf from the regular one.
  const bool ownFace = !paths_[style].empty();
  TTF_Font* font = TTF_OpenFont((ownFace ? paths_[style] : paths_[0]).c_str(), pixelSize);
  if (font == nullptr) {
    Log::Error("Cannot open the font " + paths_[0] + ": " + TTF_GetError());
    available_ = false;
    return nullptr;
  }
  if (!ownFace) {
    TTF_SetFontStyle(font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
  }
  fonts_.emplace(key, font);
  return font;
}

bool TextRasterizer::Render(std::span<const TextRun> runs, const Layout& layout, Bitmap& out) {
  if (!available_) {
    return false;
  }
  std::vector<Line> lines(1);
  std::vector<std::string_view> words;
  const auto newLine = [&] { lines.emplace_back(); };
  const auto place = [&](const TextRun& run, TTF_Font* font, std::string_view word) {
    Line* line = &lines.back();
    const int width = Measure(font, std::string(word));
    // A word wider than the wrap width still goes onto an empty line and sticks out, otherwise it
    // would never be placed. Trailing spaces count toward the width.
    if (layout.wrapWidth > 0.0f && !line->pieces.empty() &&
        static_cast<float>(line->width + width) > layout.wrapWidth) {
      newLine();
      // Adding a line may move the vector's storage, so the pointer is fetched again.
      line = &lines.back();
    }
    if (!line->pieces.empty() && line->pieces.back().run == &run) {
      Piece& last = line->pieces.back();
      last.text.append(word);
      // The joined text is measured afresh, since kerning can make it differ from the sum of its
      // words.
      last.width = Measure(font, last.text);
    } else {
      line->pieces.push_back(Piece{&run, font, std::string(word), line->width, width});
    }
    line->width = line->pieces.back().x + line->pieces.back().width;
    line->ascent = std::max(line->ascent, TTF_FontAscent(font));
    line->height = std::max(line->height, TTF_FontLineSkip(font));
  };

  for (const TextRun& run : runs) {
    const float units = run.size > 0 ? static_cast<float>(run.size) : layout.fontSize;
    // The small allowance absorbs float noise: a minimum of 12.0004 stays 12, while 12.5 becomes
    // 13.
    const long pixels = std::max(std::lround(units * layout.pixelsPerUnit),
                                 static_cast<long>(std::ceil(layout.minimumPixelSize - 1e-3f)));
    TTF_Font* font = Font(static_cast<int>(pixels), run.bold, run.italic);
    if (font == nullptr) {
      return false;
    }
    std::string_view rest = run.text;
    while (true) {
      const std::size_t newline = rest.find('\n');
      // Without a newline the count is npos, which takes all that is left.
      SplitWords(rest.substr(0, newline), words);
      for (const std::string_view word : words) {
        place(run, font, word);
      }
      if (newline == std::string_view::npos) {
        break;
      }
      // An empty line still takes the height of the font it is written in.
      Line& ended = lines.back();
      ended.ascent = std::max(ended.ascent, TTF_FontAscent(font));
      ended.height = std::max(ended.height, TTF_FontLineSkip(font));
      newLine();
      rest = rest.substr(newline + 1);
    }
  }

  int width = 0;
  int height = 0;
  for (const Line& line : lines) {
    width = std::max(width, line.width);
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The last line has no spacing below it: two lines of 20 at spacing 1.5 make 30 + 20 = 50.
    const float spacing = i + 1 < lines.size() ? layout.lineSpacing : 1.0f;
    height += static_cast<int>(std::lround(static_cast<float>(lines[i].height) * spacing));
  }
  // Empty texts and texts of newlines alone end here, with `out` untouched.
  if (width <= 0 || height <= 0) {
    return false;
  }
  out.Resize(width, height);

  int top = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    // A line of 60 in a block of 100 starts at 20 when centred (fraction 0.5).
    const int indent =
        static_cast<int>(std::lround(static_cast<float>(width - line.width) * layout.horizontalFraction));
    for (const Piece& piece : line.pieces) {
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(piece.font, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (glyphs == nullptr) {
        continue;
      }
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(glyphs);
      if (rgba == nullptr) {
        continue;
      }
      // Puts different sizes on one baseline: in a line with ascent 20, a piece with ascent 12
      // moves down by 8.
      const int baselineShift = line.ascent - TTF_FontAscent(piece.font);
      const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
      for (int y = 0; y < rgba->h; ++y) {
        for (int x = 0; x < rgba->w; ++x) {
          // The glyphs were drawn in white, so alpha alone holds their shape and the run gives the
          // colour. Rows are stepped by pitch, which may exceed four bytes per pixel.
          const std::uint8_t coverage = bytes[y * rgba->pitch + x * 4 + 3];
          if (coverage != 0) {
            out.Blend(indent + piece.x + x, top + baselineShift + y, piece.run->color,
                      static_cast<float>(coverage) / 255.0f);
          }
        }
      }
      SDL_FreeSurface(rgba);
    }
    // Rounded just as in the height sum above, so the lines land inside the block.
    top += static_cast<int>(std::lround(static_cast<float>(line.height) * layout.lineSpacing));
  }
  return true;
}

}  // namespace engine
