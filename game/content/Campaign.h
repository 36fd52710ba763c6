// The campaign: content/campaign.json lists the level files in playing order. Scene index 0 is the main
// menu; index i (1..N) is the i-th level of the list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/content/ContentError.h"
#include "game/content/JsonFile.h"

namespace game {

class Campaign {
 public:
  // The list names at most 400 levels (the save file's flags end there), some tens of kilobytes.
  static constexpr JsonFile::SizeLimit kFileLimit{1024 * 1024, "a campaign list"};

  // Reads `campaign.json` in contentDir: {"levels": ["levels/01-first-steps.json", ...]}.
  static std::optional<Campaign> Load(const std::filesystem::path& contentDir, ContentErrors& errors);
  // The content folder: $BRACKEN_MARCHES_CONTENT_DIR, else the one next to the executable's source tree.
  static std::filesystem::path DefaultContentDir();

  int sceneCount() const { return static_cast<int>(levels_.size()) + 1; }
  int levelCount() const { return static_cast<int>(levels_.size()); }
  // The level file of scene index 1..N; empty for the menu or an index outside the list.
  std::filesystem::path LevelFile(int sceneIndex) const;
  const std::vector<std::filesystem::path>& levels() const { return levels_; }

 private:
  std::vector<std::filesystem::path> levels_;
};

}  // namespace game
