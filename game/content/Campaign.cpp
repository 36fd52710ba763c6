// Campaign list.
#include "game/content/Campaign.h"

#include <cstdlib>
#include <system_error>

#include "game/content/JsonFile.h"

namespace game {

// Turns the campaign file into a list of level paths that exist, and answers scene indices from
// that list. A fault in the document's overall shape ends the reading at once, while a bad entry
// or an unknown key is noted and the reading goes on, so one run reports them all. No campaign is
// returned if any error was noted.
std::optional<Campaign> Campaign::Load(const std::filesystem::path& contentDir, ContentErrors& errors) {
  const std::filesystem::path file = contentDir / "campaign.json";
  auto doc = JsonFile::Read(file, kFileLimit, errors);
  if (!doc) {
    return std::nullopt;
  }
  const std::string label = file.string();
  if (!doc->is_object()) {
    errors.Add(label, "$", "must be an object with a \"levels\" list");
    return std::nullopt;
  }
  for (const auto& [key, value] : doc->items()) {
    if (key != "levels") {
      errors.Add(label, JsonFile::Child("$", key), "unknown key (expected only \"levels\")");
    }
  }
  auto levels = doc->find("levels");
  if (levels == doc->end() || !levels->is_array()) {
    errors.Add(label, "$.levels", "must be a list of level file names");
    return std::nullopt;
  }
  if (levels->empty()) {
    errors.Add(label, "$.levels", "lists no levels: a campaign needs at least one");
    return std::nullopt;
  }
  Campaign campaign;
  for (std::size_t i = 0; i < levels->size(); ++i) {
    const auto& entry = (*levels)[i];
    const std::string path = JsonFile::Index("$.levels", i);
    if (!entry.is_string() || entry.get<std::string>().empty()) {
      errors.Add(label, path, "must be a level file name");
      continue;
    }
    const std::filesystem::path relative(entry.get<std::string>());
    bool escapes = relative.is_absolute();
    // Normalizing first lets harmless detours through: "levels/../a.json" becomes "a.json" and
    // passes, while "levels/../../a.json" becomes "../a.json" and is refused.
    for (const auto& part : relative.lexically_normal()) {
      escapes = escapes || part == "..";
    }
    if (escapes) {
      errors.Add(label, path, "must name a file inside the content folder");
      continue;
    }
    const std::filesystem::path levelFile = contentDir / relative;
    std::error_code unreadable;  // a name too long for the system is simply no level file
    if (!std::filesystem::is_regular_file(levelFile, unreadable)) {
      errors.Add(label, path, "level file " + levelFile.string() + " does not exist");
      continue;
    }
    campaign.levels_.push_back(levelFile);
  }
  // This looks at the whole collector, so errors the caller had in it before the call also make
  // the load fail.
  if (!errors.empty()) {
    return std::nullopt;
  }
  return campaign;
}

std::filesystem::path Campaign::DefaultContentDir() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("BRACKEN_MARCHES_CONTENT_DIR"); env != nullptr && *env != '\0') {
    return std::filesystem::path(env);
  }
  return std::filesystem::path(BM_CONTENT_DIR);
}

// Scene indices start at 1 and the list at 0: with three levels, index 3 gives levels_[2], while 0
// and 4 give an empty path.
std::filesystem::path Campaign::LevelFile(int sceneIndex) const {
  if (sceneIndex < 1 || sceneIndex > levelCount()) {
    return {};
  }
  return levels_[static_cast<std::size_t>(sceneIndex - 1)];
}

}  // namespace game
