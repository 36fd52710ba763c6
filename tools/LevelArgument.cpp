// Command-line level names.
#include "tools/LevelArgument.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <string>

#include "game/content/Campaign.h"

namespace tools {

// The whole text must be used up: "3" gives 3, while "3.json" stops at the dot and is no index. A
// number too big for int is no index either. "-1" does parse, and Resolve turns it down by its
// range check.
std::optional<int> LevelArgument::AsIndex(std::string_view argument) {
  int value = 0;
  const char* end = argument.data() + argument.size();
  const auto [rest, problem] = std::from_chars(argument.data(), end, value);
  if (argument.empty() || problem != std::errc() || rest != end) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::vector<std::filesystem::path>> LevelArgument::Campaign(const std::filesystem::path& contentDir,
                                                                          game::ContentErrors& errors) {
  auto campaign = game::Campaign::Load(contentDir, errors);
  if (!campaign) {
    return std::nullopt;
  }
  return campaign->levels();
}

std::optional<std::vector<std::filesystem::path>> LevelArgument::LevelFilesIn(const std::filesystem::path& directory,
                                                                              game::ContentErrors& errors) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code problem;
  // The error_code forms report a failure in `problem` instead of throwing. A failure to open or
  // to advance ends the loop, and the check below then discards the files gathered so far.
  for (fs::directory_iterator it(directory, problem), end; !problem && it != end; it.increment(problem)) {
    // A failed query on one entry skips only that entry; it must not end the listing as `problem`
    // would.
    std::error_code ignored;
    const fs::path& file = it->path();
    if (it->is_regular_file(ignored) && file.extension() == ".json" && file.filename() != "campaign.json") {
      files.push_back(file);
    }
  }
  if (problem) {
    errors.AddUnreadable(directory.string(), "is a directory that cannot be read: " + problem.message());
    return std::nullopt;
  }
  if (files.empty()) {
    errors.AddUnreadable(directory.string(), "is a directory with no level files (.json) in it");
    return std::nullopt;
  }
  // Directory iteration has no specified order, so sorting keeps runs repeatable. The order is by
  // text: "level-10.json" comes before "level-2.json".
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<std::filesystem::path> LevelArgument::Resolve(std::string_view argument,
                                                            const std::filesystem::path& contentDir,
                                                            game::ContentErrors& errors) {
  const auto index = AsIndex(argument);
  // The index reading wins: a file named "3" can only be reached by writing its path another way,
  // such as "./3".
  if (!index) {
    // Anything that is there is returned for reading, which names what is wrong with it.
    std::filesystem::path file(argument);
    std::error_code problem;
    // symlink_status does not follow links, so a dangling link counts as present. Only a definite
    // "not found" is refused here; other failures pass on to the reader.
    if (std::filesystem::symlink_status(file, problem).type() == std::filesystem::file_type::not_found) {
      errors.AddUnreadable(std::string(argument), "not a level file or campaign index (there is no file of that name)");
      return std::nullopt;
    }
    return file;
  }
  auto levels = Campaign(contentDir, errors);
  if (!levels) {
    return std::nullopt;
  }
  // Indices count from 1, so 1 picks element 0 below. This check must come first, as 0 or a
  // negative index would wrap to a huge offset in the cast.
  if (*index < 1 || *index > static_cast<int>(levels->size())) {
    errors.AddUnreadable((contentDir / "campaign.json").string(),
                         "level " + std::to_string(*index) + " is not in the campaign, which has levels 1 to " +
                             std::to_string(levels->size()));
    return std::nullopt;
  }
  return (*levels)[static_cast<std::size_t>(*index - 1)];
}

}  // namespace tools
