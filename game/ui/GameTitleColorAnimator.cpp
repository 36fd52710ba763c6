// The title's colour sweep.
#include "game/ui/GameTitleColorAnimator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
// Recolours a title letter by letter, rebuilding the whole string with a colour tag round the
// current letter. Awake keeps the original text and the highlight as hex, then starts the
// coroutine, which walks the text as UTF-16 and writes each step back as UTF-8. Every step is
// built from the kept original and not from the text on show, so tags never pile up, and the last
// step restores that original.
bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-8 ↔ UTF-16 for the title, whose positions count 16-bit units. Malformed input is kept as it is.
std::u16string ToUtf16(const std::string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    char32_t code = c;
    std::size_t length = 1;
    if (c >= 0xF0 && i + 3 < text.size()) {
      code = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12) |
             ((static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6) | (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
      length = 4;
    } else if (c >= 0xE0 && i + 2 < text.size()) {
      // The lead byte gives four bits and each following byte six: E2 82 AC becomes 0x2000 + 0x80
      // + 0x2C = 0x20AC.
      code = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
             (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      length = 3;
    } else if (c >= 0xC0 && i + 1 < text.size()) {
      code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      length = 2;
    }
    // Codes above 0xFFFF need two units of ten bits each. 0x1F600 less 0x10000 is 0xF600; its
    // upper bits 0x3D give 0xD83D and its lower bits 0x200 give 0xDE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return out;
}

// Reverses the bit packing of ToUtf16: the lead byte marks the length, and each further byte
// carries six bits under 0x80.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    // A pair is joined into one code before encoding, and the extra step skips its second half:
    // D83D DE00 gives 0x1F600 again.
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      code = 0x10000 + ((static_cast<char32_t>(text[i]) - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ++i;
    }
    AppendUtf8(out, code);
  }
  return out;
}
}  // namespace

GameTitleColorAnimator::Color32 GameTitleColorAnimator::ToBytes(const engine::Color& color) {
  // The clamp has to come before the cast, because converting a float outside the byte's range is
  // undefined.
  const auto channel = [](float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f);
  };
  return Color32{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

std::string GameTitleColorAnimator::ColorToHex(const Color32& color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex = "#";
  // The high four bits pick the first digit and the low four the second: 206 is 12 * 16 + 14, so
  // "CE". The default highlight comes out as "#FFCE00".
  for (const std::uint8_t byte : {color.r, color.g, color.b}) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0F]);
  }
  return hex;
}

void GameTitleColorAnimator::Awake() {
  gameTitleText = GetComponent<engine::Text>();
  // Without a text the coroutine never starts, which is why it can use gameTitleText unchecked.
  if (gameTitleText == nullptr) {
    return;
  }
  gameTitleString_ = gameTitleText->text();
  colorAnimatedHex_ = ColorToHex(ToBytes(colorAnimated));
  StartCoroutine(GameTitleColorAnimationCo());
}

engine::Coroutine GameTitleColorAnimator::GameTitleColorAnimationCo() {
  co_await engine::WaitForSeconds(kStartDelaySeconds);
  const std::u16string title = ToUtf16(gameTitleString_);
  bool insideTag = false;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const char16_t c = title[i];
    // Markup is passed over without a wait, so a colour tag never lands inside one of the title's
    // own tags.
    if (c == u'<') {
      insideTag = true;
      continue;
    }
    if (c == u'>') {
      insideTag = false;
      continue;
    }
    if (c == u' ' || insideTag) {
      continue;
    }
    // A letter outside the basic plane is one letter in two units: it is wrapped whole, never split.
    const std::size_t units = IsHighSurrogate(c) && i + 1 < title.size() && IsLowSurrogate(title[i + 1]) ? 2 : 1;
    const std::u16string_view all(title);
    // For the title "A <b>B</b>" and i = 5 this gives "A <b><color=#FFCE00>B</color></b>".
    gameTitleText->SetText(ToUtf8(all.substr(0, i)) + "<color=" + colorAnimatedHex_ + ">" +
                           ToUtf8(all.substr(i, units)) + "</color>" + ToUtf8(all.substr(i + units)));
    // The loop adds one itself, so a pair moves on by two units in all.
    i += units - 1;
    co_await engine::WaitForSeconds(kSecondsPerLetter);
  }
  gameTitleText->SetText(gameTitleString_);
}

}  // namespace game
