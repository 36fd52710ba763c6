// The proof's line on the editor's screen.
#include "game/editor/LevelProof.h"

namespace game {

std::string LevelProof::Text() const {
  switch (outcome) {
    case Outcome::Solved:
      return "Shortest: " + std::to_string(taps.size()) + (taps.size() == 1 ? " tap, " : " taps, ") +
             std::to_string(positions) + (positions == 1 ? " position searched" : " positions searched");
    case Outcome::Unsolvable:
      return "unsolvable within " + std::to_string(maxTaps) + " taps";
    case Outcome::Cancelled:
      return "proof cancelled";
    case Outcome::Invalid:
      // As the level checker words it, without the file's name.
      return jsonPath.empty() ? message : jsonPath + ": " + message;
    case Outcome::Failed:
      break;
  }
  return message;
}

}  // namespace game
