// Private data directories of headless runs.
#include "tools/RunDataDirectory.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"

namespace tools {
namespace fs = std::filesystem;

RunDataDirectory::RunDataDirectory(const std::optional<fs::path>& given, bool preferenceFile) {
  if (given) {
    path_ = *given;
  } else {
    std::string pattern = (fs::temp_directory_path() / "bracken-marches-replay-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, so afterwards it holds the real name. If
    // it fails, path_ stays empty, ok() is false and the engine's data directory is left as it
    // was.
    if (::mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
      owned_ = true;
      engine::AtomicFile::AddScratchDirectory(path_);  // removed at the end: no flushes to the disk
    }
  }
  if (!path_.empty()) {
    engine::Application::SetDataDirectory(path_);
    if (preferenceFile) {
      engine::PlayerPrefs::Open(path_ / engine::PlayerPrefs::kFileName);
    } else {
      engine::PlayerPrefs::Close();
    }
  }
}

RunDataDirectory::~RunDataDirectory() {
  // The store is closed before its directory is removed. A given directory is not owned and stays
  // with its files.
  engine::PlayerPrefs::Close();
  if (owned_) {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
    engine::AtomicFile::RemoveScratchDirectory(path_);
  }
}

}  // namespace tools
