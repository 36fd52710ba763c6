// What the proof of a saved level found: a shortest solution, no solution within reach, or the level
// checker's first error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/editor/EditorLevel.h"

namespace game {

struct LevelProof {
  enum class Outcome { Solved, Unsolvable, Invalid, Cancelled, Failed };
  Outcome outcome = Outcome::Failed;
  std::vector<EditorCell> taps;  // Solved: a shortest solution
  std::int64_t positions = 0;    // positions searched
  int maxTaps = 0;               // the longest solution looked for
  // Invalid: the level checker's first error, with the JSON path it points at (which may be empty);
  // Failed: why the search could not be made.
  std::string jsonPath;
  std::string message;

  // "Shortest: 5 taps, 10 positions searched", "unsolvable within 60 taps", or the error.
  std::string Text() const;
};

}  // namespace game
