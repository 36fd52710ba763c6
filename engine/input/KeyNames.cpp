// The key name table.
#include "engine/input/KeyNames.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Translates between key names and key codes with one table, searched from the top in both
// directions. Several names may lead to one key, so naming the result of a lookup need not give
// the same text back: "Enter" yields KeyCode::Return, whose name is "Return". Row order therefore
// matters to Name but not to FromName, as no two rows share a name.
struct Entry {
  std::string_view name;
  KeyCode key;
};

// The first entry of each key is its name.
constexpr std::array kEntries = {
    Entry{"Escape", KeyCode::Escape},   Entry{"AC Back", KeyCode::Escape},  Entry{"Space", KeyCode::Space},
    Entry{"Return", KeyCode::Return},   Entry{"Enter", KeyCode::Return},    Entry{"Keypad Enter", KeyCode::Return},
    Entry{"Backspace", KeyCode::Backspace}, Entry{"F12", KeyCode::F12},     Entry{"Left", KeyCode::Left},
    Entry{"Right", KeyCode::Right},     Entry{"Up", KeyCode::Up},           Entry{"Down", KeyCode::Down},
    Entry{"W", KeyCode::W},             Entry{"A", KeyCode::A},             Entry{"S", KeyCode::S},
    Entry{"D", KeyCode::D},             Entry{"Tab", KeyCode::Tab},         Entry{"Left Shift", KeyCode::Shift},
    Entry{"Right Shift", KeyCode::Shift}, Entry{"Shift", KeyCode::Shift},   Entry{"Left Ctrl", KeyCode::Ctrl},
    Entry{"Right Ctrl", KeyCode::Ctrl}, Entry{"Ctrl", KeyCode::Ctrl},       Entry{"Left Alt", KeyCode::Alt},
    Entry{"Right Alt", KeyCode::Alt},   Entry{"Alt", KeyCode::Alt},         Entry{"R", KeyCode::R},
    Entry{"H", KeyCode::H},             Entry{"C", KeyCode::C},             Entry{"Z", KeyCode::Z},
    Entry{"Y", KeyCode::Y},             Entry{"Home", KeyCode::Home},       Entry{"=", KeyCode::Plus},
    Entry{"+", KeyCode::Plus},          Entry{"Keypad +", KeyCode::Plus},   Entry{"-", KeyCode::Minus},
    Entry{"Keypad -", KeyCode::Minus},  Entry{"F11", KeyCode::F11},
    Entry{"M", KeyCode::M},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower accepts only unsigned char values and EOF, so a negative char has to be
    // converted first.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The whole name has to match, spaces included: "left ctrl" is found, "LeftCtrl" is not.
std::optional<KeyCode> KeyNames::FromName(std::string_view name) {
  for (const Entry& entry : kEntries) {
    if (SameIgnoringCase(entry.name, name)) {
      return entry.key;
    }
  }
  return std::nullopt;
}

// The view points at a string literal and stays valid for the whole run. Plus gives "=", as that
// row comes before "+"; KeyCode::Count has no row and gives an empty view.
std::string_view KeyNames::Name(KeyCode key) {
  for (const Entry& entry : kEntries) {
    if (entry.key == key) {
      return entry.name;
    }
  }
  return "";
}

}  // namespace engine
