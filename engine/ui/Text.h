// A text label: the string, its size, colour and alignment, and the styled runs a renderer draws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string initialText) : text_(std::move(initialText)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string_view value);
  // Makes room for texts up to `length` bytes, so that setting them later allocates nothing.
  void ReserveText(std::size_t length) { text_.reserve(length); }

  // Text is never drawn smaller than this fraction of the screen's shorter side, so it stays readable on
  // a phone; the renderer raises a smaller size to it when it lays the text out.
  static constexpr float kMinimumScreenFraction = 0.022f;
  // That smallest size on the current screen, in pixels (0 while the screen has no size).
  static float MinimumPixelSize();

  int fontSize = 14;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  // When false the markup is shown exactly as typed.
  bool supportRichText = true;
  // Line spacing factor (1 = the font's own).
  float lineSpacing = 1.0f;

  // The text cut into runs of one style, in order; '\n' inside a run breaks the line. Draw a run with
  // DrawColorOf(run.color), so the tint and the fade factor apply. The runs are
  // rebuilt only when the text, the colour or supportRichText changed since the last call.
  const std::vector<TextRun>& runs() const;

 private:
  std::string text_;
  mutable std::vector<TextRun> runs_;
  mutable std::string parsedText_;
  mutable Color parsedColor_;
  mutable bool parsedRich_ = true;
  mutable bool parsed_ = false;
};

}  // namespace engine
