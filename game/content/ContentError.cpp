// Content error texts.
#include "game/content/ContentError.h"

namespace game {

// Turns collected problems into text; an error with an empty JSON path reads "file: message",
// without a blank middle part.
std::string ContentError::ToString() const {
  std::string text = file;
  if (!jsonPath.empty()) {
    text += ": " + jsonPath;
  }
  return text + ": " + message;
}

void ContentErrors::Add(std::string file, std::string jsonPath, std::string message) {
  errors_.push_back(ContentError{std::move(file), std::move(jsonPath), std::move(message)});
}

std::string ContentErrors::ToString() const {
  std::string text;
  for (const ContentError& e : errors_) {
    // The break goes before each error but the first, so the text has no trailing newline.
    if (!text.empty()) {
      text += '\n';
    }
    text += e.ToString();
  }
  return text;
}

}  // namespace game
