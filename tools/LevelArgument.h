// A level named on the command line: a level file's path, or a campaign index (1 = the first level).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "game/content/ContentError.h"

namespace tools {

class LevelArgument {
 public:
  // The level file, or nothing with the problem in `errors` (an index outside the campaign, a broken
  // campaign list, no file of that name). A path is returned as given; reading it reports what else is
  // wrong with it.
  static std::optional<std::filesystem::path> Resolve(std::string_view argument,
                                                      const std::filesystem::path& contentDir,
                                                      game::ContentErrors& errors);
  // The level files a directory holds: every .json file directly in it, by name, except a campaign list
  // ("campaign.json"); nothing with the problem in `errors` when it holds none.
  static std::optional<std::vector<std::filesystem::path>> LevelFilesIn(const std::filesystem::path& directory,
                                                                        game::ContentErrors& errors);
  // Every level of the campaign, in playing order.
  static std::optional<std::vector<std::filesystem::path>> Campaign(const std::filesystem::path& contentDir,
                                                                    game::ContentErrors& errors);
  // The argument as a campaign index when it is written as a whole number.
  static std::optional<int> AsIndex(std::string_view argument);
};

}  // namespace tools
