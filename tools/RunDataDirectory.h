// The data directory of one headless run: the given one, or a fresh private temporary one removed at the end.
#pragma once

#include <filesystem>
#include <optional>

namespace tools {

// The preference store is opened in it (or, without `preferenceFile`, kept in memory only) and closed again,
// so nothing of the run outlives it, and a run never touches the player's own save.
class RunDataDirectory {
 public:
  explicit RunDataDirectory(const std::optional<std::filesystem::path>& given, bool preferenceFile = true);
  RunDataDirectory(const RunDataDirectory&) = delete;
  RunDataDirectory& operator=(const RunDataDirectory&) = delete;
  ~RunDataDirectory();
  bool ok() const { return !path_.empty(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool owned_ = false;
};

}  // namespace tools
