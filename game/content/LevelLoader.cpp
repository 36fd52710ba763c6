// Level file reading and validation, section by section in file-format order.
#include "game/content/LevelLoader.h"

#include <system_error>

#include "game/content/LevelCharactersSection.h"
#include "game/content/LevelExtrasSection.h"
#include "game/content/LevelLinksSection.h"
#include "game/content/LevelMechanicsSection.h"
#include "game/content/LevelReader.h"
#include "game/content/LevelWaypointsSection.h"

namespace game {

std::optional<LevelData> LevelLoader::Load(const std::filesystem::path& file, ContentErrors& errors) {
  std::error_code ignored;
  // The error_code overload does not throw; if the query itself fails, the path counts as no
  // directory and JsonFile::Read reports what is wrong with it.
  if (std::filesystem::is_directory(file, ignored)) {
    errors.AddUnreadable(file.string(), "is a directory, not a level file");
    return std::nullopt;
  }
  auto document = JsonFile::Read(file, kFileLimit, errors);
  if (!document) {
    return std::nullopt;
  }
  return FromJson(*document, file.string(), errors);
}

std::optional<LevelData> LevelLoader::LoadFromText(const std::string& text, const std::string& fileLabel,
                                                   ContentErrors& errors) {
  auto document = JsonFile::Parse(text, fileLabel, errors);
  if (!document) {
    return std::nullopt;
  }
  return FromJson(*document, fileLabel, errors);
}

std::optional<LevelData> LevelLoader::FromJson(const Json& root, const std::string& fileLabel,
                                               ContentErrors& errors) {
  LevelReader reader(fileLabel, errors);
  // Only a root that is not an object stops here. A stray key is reported and reading goes on, but
  // that error still makes the level fail at the end.
  if (!reader.IsObjectWithKeys(root, "$",
                               {"title", "waypoints", "links", "unlinked", "heroes", "enemies", "switches", "movers",
                                "turntables", "collectibles", "solution", "tutorial", "newCharacter", "camera",
                                "palette"})) {
    return std::nullopt;
  }
  // The title is optional: without one the data keeps its empty string.
  if (auto title = reader.StringAt(root, "title", "$", false)) {
    reader.data().title = *title;
  }
  // The order matters: links, characters and mechanics refer to waypoints, and the palette in the
  // extras needs the switches that the mechanics section reads.
  LevelWaypointsSection::Read(reader, root);
  LevelLinksSection::Read(reader, root);
  LevelCharactersSection(reader).Read(root);
  LevelMechanicsSection(reader).Read(root);
  LevelExtrasSection::Read(reader, root);
  // Checked only after every section has run, so one load reports the problems of all of them.
  // Errors that were in the list before this level do not count.
  if (reader.failed()) {
    return std::nullopt;
  }
  // data() returns a reference, so without the move the whole level would be copied out of a
  // reader that is about to be destroyed.
  return std::move(reader.data());
}

}  // namespace game
