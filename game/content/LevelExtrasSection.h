// The parts of a level file beyond its board and pieces: the recorded "solution", the "tutorial" texts,
// the "newCharacter" panel, the "camera" settings and the switches' "palette".
#pragma once

#include "game/content/LevelReader.h"

namespace game {

class LevelExtrasSection {
 public:
  // Call once the switches have been read: the palette needs a colour for each.
  static void Read(LevelReader& reader, const LevelReader::Json& root);

 private:
  static void ReadSolutionAndTutorial(LevelReader& reader, const LevelReader::Json& root);
  static void ReadNewCharacter(LevelReader& reader, const LevelReader::Json& root);
  static void ReadCamera(LevelReader& reader, const LevelReader::Json& root);
  static void ReadPalette(LevelReader& reader, const LevelReader::Json& root);
};

}  // namespace game
