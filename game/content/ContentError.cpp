// Content error texts.
#include "game/content/ContentError.h"

#include <algorithm>

namespace game {

// Gathers content problems in the order they are found and turns them into text, one line for
// each; an entry is marked unreadable only when it comes in through AddUnreadable or is appended
// with that mark.
std::string ContentError::ToString() const {
  std::string text = file;
  // Without a JSON path its part is left out whole, giving "file: message" with no doubled colon.
  if (!jsonPath.empty()) {
    text += ": " + jsonPath;
  }
  return text + ": " + message;
}

void ContentErrors::Add(std::string file, std::string jsonPath, std::string message) {
  errors_.push_back(ContentError{std::move(file), std::move(jsonPath), std::move(message)});
}

void ContentErrors::AddUnreadable(std::string file, std::string message) {
  errors_.push_back(ContentError{std::move(file), "", std::move(message), true});
}

void ContentErrors::Append(const ContentErrors& other) {
  errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
}

bool ContentErrors::AnyUnreadable() const {
  return std::any_of(errors_.begin(), errors_.end(), [](const ContentError& e) { return e.unreadable; });
}

std::string ContentErrors::ToString() const {
  std::string text;
  for (const ContentError& e : errors_) {
    // The break goes between errors, so the text does not end in one.
    if (!text.empty()) {
      text += '\n';
    }
    text += e.ToString();
  }
  return text;
}

}  // namespace game
