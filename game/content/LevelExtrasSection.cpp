// Level solution, tutorial, new-character panel, camera and palette.
#include "game/content/LevelExtrasSection.h"

#include "game/content/ContentNames.h"

namespace game {
namespace {
using Json = LevelReader::Json;
}  // namespace

// Copies the optional closing parts of a level file into the LevelData that the reader holds,
// reporting each mistake with its JSON path. The four steps keep no state of their own and share
// only the reader. A part that is absent leaves the LevelData default in place and is not an
// error. A mistake in one part does not stop the next, so one run shows the problems of all four.
// The palette step compares its size with the switches already stored, which is why the mechanics
// have to be read earlier.
void LevelExtrasSection::Read(LevelReader& reader, const Json& root) {
  ReadSolutionAndTutorial(reader, root);
  ReadNewCharacter(reader, root);
  ReadCamera(reader, root);
  ReadPalette(reader, root);
}

void LevelExtrasSection::ReadSolutionAndTutorial(LevelReader& reader, const Json& root) {
  const Json* solution = reader.ListAt(root, "solution", "$", false);
  // A null list, whether missing or of the wrong type, makes the loop run zero times. A bad step
  // is skipped and the ones after it are still checked.
  for (std::size_t i = 0; solution != nullptr && i < solution->size(); ++i) {
    // The last argument asks for whole x and z: [2, 0, 3] is kept, [2.5, 0, 3] is reported.
    if (auto step = reader.Position((*solution)[i], JsonFile::Index("$.solution", i), true)) {
      reader.data().solution.push_back(*step);
    }
  }
  const Json* tutorial = reader.ListAt(root, "tutorial", "$", false);
  for (std::size_t i = 0; tutorial != nullptr && i < tutorial->size(); ++i) {
    if (!(*tutorial)[i].is_string()) {
      reader.Error(JsonFile::Index("$.tutorial", i), "must be a string");
      continue;
    }
    reader.data().tutorial.push_back((*tutorial)[i].get<std::string>());
  }
}

void LevelExtrasSection::ReadNewCharacter(LevelReader& reader, const Json& root) {
  const auto found = root.find("newCharacter");
  if (found == root.end() || !reader.IsObjectWithKeys(*found, "$.newCharacter", {"isPlayer", "class"})) {
    return;
  }
  LevelData::NewCharacterData newCharacter;
  auto isPlayer = reader.BoolAt(*found, "isPlayer", "$.newCharacter");
  // BoolAt returns nothing both for a missing key, silently, and for a wrong type, which it
  // reports. Testing for the key here gives each case exactly one message.
  if (!isPlayer && !found->contains("isPlayer")) {
    reader.Error("$.newCharacter.isPlayer", "is required");
  }
  auto characterClass = reader.ClassAt(*found, "$.newCharacter", true);
  // The class has been read even if isPlayer failed, so both mistakes show; the panel is stored
  // only when both values are good.
  if (isPlayer && characterClass) {
    newCharacter.isPlayer = *isPlayer;
    newCharacter.characterClass = *characterClass;
    reader.data().newCharacter = newCharacter;
  }
}

void LevelExtrasSection::ReadCamera(LevelReader& reader, const Json& root) {
  const auto found = root.find("camera");
  if (found == root.end() || !reader.IsObjectWithKeys(*found, "$.camera", {"height", "tilt", "fieldOfView"})) {
    return;
  }
  LevelCameraSettings camera;
  bool numbers = true;
  // The pointers aim at the local settings, so a key that is left out keeps its default and
  // nothing reaches the LevelData before the end.
  const struct {
    std::string_view key;
    float* value;
  } fields[] = {{"tilt", &camera.tilt}, {"fieldOfView", &camera.fieldOfView}};
  for (const auto& field : fields) {
    if (const auto value = found->find(field.key); value != found->end()) {
      if (value->is_number()) {
        *field.value = value->get<float>();
      } else {
        reader.Error(LevelReader::Child("$.camera", field.key), "must be a number");
        numbers = false;
      }
    }
  }
  if (const auto height = found->find("height"); height != found->end()) {
    if (height->is_number()) {
      camera.height = height->get<float>();
    } else {
      reader.Error("$.camera.height", "must be a number");
      numbers = false;
    }
  }
  // A field of the wrong type still holds its default here, and Problems() would judge a value the
  // file never gave.
  if (!numbers) {
    return;
  }
  for (std::string& problem : camera.Problems()) {
    reader.Error("$.camera", std::move(problem));
  }
  reader.data().camera = camera;
}

void LevelExtrasSection::ReadPalette(LevelReader& reader, const Json& root) {
  const Json* list = reader.ListAt(root, "palette", "$", false);
  if (list == nullptr) {
    return;
  }
  // Collected locally and moved over only when every check passed, so the LevelData never receives
  // part of a palette.
  std::vector<engine::Color> palette;
  bool good = true;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const std::string path = JsonFile::Index("$.palette", i);
    const auto color =
        (*list)[i].is_string() ? ContentNames::ColorFromName((*list)[i].get<std::string>()) : std::nullopt;
    if (!color) {
      reader.Error(path, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
      good = false;
      continue;
    }
    // An unpainted target is white: a white switch would read as "not coloured yet" to the colorizer.
    if (color->r == 1.0f && color->g == 1.0f && color->b == 1.0f && color->a == 1.0f) {
      reader.Error(path, "white is the colour of an unpainted target and cannot mark a switch");
      good = false;
      continue;
    }
    for (std::size_t earlier = 0; earlier < palette.size(); ++earlier) {
      if (palette[earlier] == *color) {
        reader.Error(path, "repeats the colour of entry " + std::to_string(earlier) + ": two switches would look alike");
        good = false;
      }
    }
    palette.push_back(*color);
  }
  // Each switch takes the next colour; one without would stay uncoloured.
  if (good && !palette.empty() && palette.size() < reader.data().switches.size()) {
    reader.Error("$.palette", "has " + std::to_string(palette.size()) + " colours for " +
                           std::to_string(reader.data().switches.size()) + " switches");
    good = false;
  }
  if (good) {
    reader.data().palette = std::move(palette);
  }
}

}  // namespace game
