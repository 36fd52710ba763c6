// Rich-text tag matching and run building.
#include "engine/ui/RichText.h"

#include <array>
#include <cstddef>
#include <utility>

namespace engine {
namespace {

// Turns marked-up text into runs of uniform style. Parsing goes in three passes: find everything
// that reads as a tag, pair opening and closing tags, then walk the tags in text order with a
// stack of styles, emitting the text between them. Only paired tags are removed and change the
// style; whatever fails to parse or pair stays visible as typed. The later passes rely on the tags
// being in text order and the pairs being properly nested.
enum class TagKind { Bold, Italic, Color, Size };

// The positions index the original markup. The colour and size values mean something only on an
// opening tag of that kind.
struct Tag {
  std::size_t begin = 0;  // index of '<'
  std::size_t end = 0;    // one past '>'
  TagKind kind = TagKind::Bold;
  bool closing = false;
  bool matched = false;
  Color color;
  int size = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Accepts 1 to 9999 in plain digits. The four-character limit also rules out integer overflow, and
// out is written only on success.
bool ParseSize(std::string_view value, int& out) {
  if (value.empty() || value.size() > 4) {
    return false;
  }
  int size = 0;
  for (char c : value) {
    if (c < '0' || c > '9') {
      return false;
    }
    size = size * 10 + (c - '0');
  }
  if (size <= 0) {
    return false;
  }
  out = size;
  return true;
}

// Recognises the text between '<' and '>'.
bool ParseTag(std::string_view body, Tag& tag) {
  // Names must match exactly, in lower case and without spaces. A closing tag carries no value.
  tag.closing = !body.empty() && body.front() == '/';
  if (tag.closing) {
    body.remove_prefix(1);
    if (body == "b") {
      tag.kind = TagKind::Bold;
    } else if (body == "i") {
      tag.kind = TagKind::Italic;
    } else if (body == "color") {
      tag.kind = TagKind::Color;
    } else if (body == "size") {
      tag.kind = TagKind::Size;
    } else {
      return false;
    }
    return true;
  }
  if (body == "b") {
    tag.kind = TagKind::Bold;
    return true;
  }
  if (body == "i") {
    tag.kind = TagKind::Italic;
    return true;
  }
  constexpr std::string_view kColor = "color=";
  constexpr std::string_view kSize = "size=";
  if (body.starts_with(kColor)) {
    tag.kind = TagKind::Color;
    // A bad value makes the whole tag unrecognised, so it is shown as text.
    return RichText::ParseColor(body.substr(kColor.size()), tag.color);
  }
  if (body.starts_with(kSize)) {
    tag.kind = TagKind::Size;
    return ParseSize(body.substr(kSize.size()), tag.size);
  }
  return false;
}

void FindTags(std::string_view markup, std::vector<Tag>& tags) {
  for (std::size_t i = 0; i < markup.size(); ++i) {
    if (markup[i] != '<') {
      continue;
    }
    const std::size_t close = markup.find('>', i + 1);
    // With no '>' ahead, no later '<' can be completed either.
    if (close == std::string_view::npos) {
      return;
    }
    const std::string_view body = markup.substr(i + 1, close - i - 1);
    if (body.find('<') != std::string_view::npos) {
      continue;  // this '<' is plain text; a later one may still open a tag
    }
    Tag tag;
    tag.begin = i;
    tag.end = close + 1;
    if (ParseTag(body, tag)) {
      tags.push_back(tag);
      // The loop's increment then moves past the '>'. An unrecognised body does not skip ahead;
      // scanning resumes right after its '<'.
      i = close;
    }
  }
}

// A closing tag pairs with the innermost open tag when it is of the same kind; every tag left unpaired
// is shown as text.
void MatchTags(std::vector<Tag>& tags) {
  // Indices of opening tags still waiting for a partner. For the sequence b, i, closing b, closing
  // i, the closing b meets i on top and stays text, closing i pairs with i, and b is left
  // unpaired.
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (!tags[i].closing) {
      open.push_back(i);
      continue;
    }
    if (!open.empty() && tags[open.back()].kind == tags[i].kind) {
      tags[open.back()].matched = true;
      tags[i].matched = true;
      open.pop_back();
    }
  }
}

// One level of the style stack. Bold and italic count nesting depth, and size 0 means that no size
// tag applies.
struct Style {
  Color color;
  int bold = 0;
  int italic = 0;
  int size = 0;
};

class RunBuilder {
 public:
  explicit RunBuilder(std::vector<TextRun>& runs) : runs_(runs) {}

  // Extends the last run when the look is unchanged, so neighbouring runs always differ. Depth is
  // reduced to on or off first, so bold inside bold does not start a new run.
  void Append(std::string_view text, const Style& style) {
    if (text.empty()) {
      return;
    }
    const bool bold = style.bold > 0;
    const bool italic = style.italic > 0;
    if (runs_.empty() || runs_.back().color != style.color || runs_.back().bold != bold ||
        runs_.back().italic != italic || runs_.back().size != style.size) {
      runs_.push_back(TextRun{std::string(), style.color, bold, italic, style.size});
    }
    runs_.back().text.append(text);
  }

 private:
  // Refers to the caller's vector, which must outlive the builder.
  std::vector<TextRun>& runs_;
};

struct NamedColor {
  std::string_view name;
  Color color;
};

constexpr float Byte(int value) {
  return static_cast<float>(value) / 255.0f;
}

// The count must grow with the list, or an added entry will not compile. Names are searched in
// order, by exact match.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"black", {0.0f, 0.0f, 0.0f, 1.0f}},
    {"blue", {0.0f, 0.0f, 1.0f, 1.0f}},
    {"brown", {Byte(165), Byte(42), Byte(42), 1.0f}},
    {"cyan", {0.0f, 1.0f, 1.0f, 1.0f}},
    {"darkblue", {0.0f, 0.0f, Byte(160), 1.0f}},
    {"fuchsia", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"green", {0.0f, Byte(128), 0.0f, 1.0f}},
    {"grey", {Byte(128), Byte(128), Byte(128), 1.0f}},
    {"lightblue", {Byte(173), Byte(216), Byte(230), 1.0f}},
    {"lime", {0.0f, 1.0f, 0.0f, 1.0f}},
    {"magenta", {1.0f, 0.0f, 1.0f, 1.0f}},
    {"maroon", {Byte(128), 0.0f, 0.0f, 1.0f}},
    {"navy", {0.0f, 0.0f, Byte(128), 1.0f}},
    {"olive", {Byte(128), Byte(128), 0.0f, 1.0f}},
    {"orange", {1.0f, Byte(165), 0.0f, 1.0f}},
    {"purple", {Byte(128), 0.0f, Byte(128), 1.0f}},
    {"red", {1.0f, 0.0f, 0.0f, 1.0f}},
    {"silver", {Byte(192), Byte(192), Byte(192), 1.0f}},
    {"teal", {0.0f, Byte(128), Byte(128), 1.0f}},
    {"white", {1.0f, 1.0f, 1.0f, 1.0f}},
    {"yellow", {1.0f, Byte(235), Byte(4), 1.0f}},
}};

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
  if (!value.empty() && value.front() == '#') {
    value.remove_prefix(1);
    // Six digits give red, green and blue and leave alpha at 1; eight include alpha.
    if (value.size() != 6 && value.size() != 8) {
      return false;
    }
    std::array<float, 4> channels{1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t c = 0; c * 2 < value.size(); ++c) {
      const int high = HexDigit(value[c * 2]);
      const int low = HexDigit(value[c * 2 + 1]);
      if (high < 0 || low < 0) {
        return false;
      }
      // The digits 80 give 8 * 16 + 0 = 128, a channel of about 0.502.
      channels[c] = Byte(high * 16 + low);
    }
    // Written only once every digit has been read, so a failed parse leaves out unchanged.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  for (const NamedColor& named : kNamedColors) {
    if (named.name == value) {
      out = named.color;
      return true;
    }
  }
  return false;
}

// Replaces the contents of runs. The runs own copies of their text, so markup need not outlive the
// call.
void RichText::Parse(std::string_view markup, const Color& baseColor, std::vector<TextRun>& runs) {
  runs.clear();
  std::vector<Tag> tags;
  FindTags(markup, tags);
  MatchTags(tags);

  RunBuilder builder(runs);
  // The base style stays at the bottom: each matched closing tag pops what its own opening tag
  // pushed, so back() always has an element.
  std::vector<Style> styles{Style{baseColor, 0, 0, 0}};
  std::size_t position = 0;
  for (const Tag& tag : tags) {
    if (!tag.matched) {
      continue;  // stays in the text as typed
    }
    // Text before the tag is emitted before the stack changes, so it keeps the style that was in
    // force there.
    builder.Append(markup.substr(position, tag.begin - position), styles.back());
    position = tag.end;
    if (tag.closing) {
      styles.pop_back();
      continue;
    }
    // Starts from a copy of the enclosing style, so a colour tag inside bold text keeps the bold.
    Style next = styles.back();
    switch (tag.kind) {
      case TagKind::Bold:
        ++next.bold;
        break;
      case TagKind::Italic:
        ++next.italic;
        break;
      case TagKind::Color:
        next.color = tag.color;
        break;
      case TagKind::Size:
        next.size = tag.size;
        break;
    }
    styles.push_back(next);
  }
  // The text after the last paired tag, or the whole markup if there was none.
  builder.Append(markup.substr(position), styles.back());
}

// Goes through the full parse so that it drops exactly the tags Parse drops; unpaired ones remain.
// The base colour has no effect on the text.
std::string RichText::StripTags(std::string_view markup) {
  std::vector<TextRun> runs;
  Parse(markup, Color{}, runs);
  std::string visible;
  for (const TextRun& run : runs) {
    visible += run.text;
  }
  return visible;
}

}  // namespace engine
