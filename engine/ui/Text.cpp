// Text labels and their cached styled runs.
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

// Works out the smallest size for drawn text and builds a label's styled runs on demand, caching
// them between calls.
float Text::MinimumPixelSize() {
  const int shorter = std::min(Screen::width(), Screen::height());
  return shorter > 0 ? kMinimumScreenFraction * static_cast<float>(shorter) : 0.0f;
}

void Text::SetText(std::string_view value) {
  text_.assign(value);
}

const std::vector<TextRun>& Text::runs() const {
  // supportRichText is a plain public field with no setter to mark the cache stale, so the inputs
  // are compared with copies kept from the last parse.
  if (parsed_ && parsedText_ == text_ && parsedColor_ == color && parsedRich_ == supportRichText) {
    return runs_;
  }
  if (supportRichText) {
    RichText::Parse(text_, color, runs_);
  } else {
    runs_.clear();
    if (!text_.empty()) {
      runs_.push_back(TextRun{text_, color, false, false, 0});
    }
  }
  parsedText_ = text_;
  parsedColor_ = color;
  parsedRich_ = supportRichText;
  parsed_ = true;
  return runs_;
}

}  // namespace engine
