// Atomic writes into scratch directories skip the flushes to the disk; everywhere else they keep them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

using testing::ReadFileText;
using testing::TempDirectory;

// Writes "data" to the file and returns how many flushes it asked for.
std::uint64_t SyncsOfWrite(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> bytes{'d', 'a', 't', 'a'};
  const std::uint64_t before = AtomicFile::SyncCount();
  EXPECT_TRUE(AtomicFile::Write(file, bytes)) << file;
  EXPECT_EQ(ReadFileText(file), "data");
  return AtomicFile::SyncCount() - before;
}

TEST(AtomicFileTest, OnlyFilesUnderAScratchDirectorySkipTheFlushes) {
  TempDirectory tmp;
  const std::filesystem::path scratch = tmp / "replay";
  const std::filesystem::path player = tmp / "replay-player";  // shares the scratch name as a prefix
  std::filesystem::create_directories(scratch / "internal");
  std::filesystem::create_directories(player);

  EXPECT_EQ(SyncsOfWrite(scratch / "prefs.json"), 2u) << "the file and its directory, before registration";

  AtomicFile::AddScratchDirectory(scratch.string() + "/");
  EXPECT_EQ(SyncsOfWrite(scratch / "prefs.json"), 0u);
  EXPECT_EQ(SyncsOfWrite(scratch / "internal" / ".." / "internal" / "save"), 0u);
  EXPECT_EQ(SyncsOfWrite(player / "prefs.json"), 2u) << "a neighbour with a longer name is not scratch";
  EXPECT_EQ(SyncsOfWrite(tmp / "prefs.json"), 2u) << "the parent is not scratch";

  AtomicFile::RemoveScratchDirectory(scratch);
  EXPECT_EQ(SyncsOfWrite(scratch / "prefs.json"), 2u) << "after the run, writes there are durable again";
}

}  // namespace
}  // namespace engine
