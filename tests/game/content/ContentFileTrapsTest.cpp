// What can lie where a level file or the campaign list should be: a FIFO, a device, a file far too large.
// Each is refused at once, unread, with the file and the reason; a file within the limit is read.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "tests/engine/platform/FifoGuard.h"
#include "tests/engine/platform/TempDirectory.h"

namespace {

using engine::testing::TempDirectory;

// A file of that many bytes that takes no room on the disk (all zeros, so no JSON).
void MakeSparse(const std::filesystem::path& file, off_t bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, bytes), 0);
  ::close(fd);
}

constexpr off_t kMegabyte = 1024 * 1024;

TEST(ContentFileTrapsTest, WhatIsNoRegularFileOfBoundedSizeIsRefusedUnread) {
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;  // empty: the path is used as it is
    std::string message;
  };
  const Case levelCases[] = {
      {"a FIFO nobody writes to", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "not a regular file"},
      {"57 MB", [](const auto& p) { MakeSparse(p, 57 * kMegabyte); },
       "is 57 MB, more than the 8 MB a level file may be"},
      {"one byte over", [](const auto& p) { MakeSparse(p, 8 * kMegabyte + 1); },
       "is 8.1 MB, more than the 8 MB a level file may be"},
      {"exactly the limit: read, and found to be no JSON", [](const auto& p) { MakeSparse(p, 8 * kMegabyte); },
       "not valid JSON at line 1, column 1"},
  };
  for (const Case& c : levelCases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const auto file = dir / "level.json";
    c.make(file);
    engine::testing::RunsWithoutBlockingOn({file}, [&] {
      game::ContentErrors errors;
      EXPECT_FALSE(game::LevelLoader::Load(file, errors).has_value());
      ASSERT_EQ(errors.all().size(), 1u) << errors.ToString();
      EXPECT_EQ(errors.all()[0].file, file.string());
      EXPECT_EQ(errors.all()[0].message.substr(0, c.message.size()), c.message) << errors.ToString();
    });
  }

  {
    SCOPED_TRACE("a device that never ends");
    game::ContentErrors errors;
    EXPECT_FALSE(game::LevelLoader::Load("/dev/zero", errors).has_value());
    EXPECT_EQ(errors.ToString(), "/dev/zero: not a regular file");
  }

  const Case campaignCases[] = {
      {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"57 MB", [](const auto& p) { MakeSparse(p, 57 * kMegabyte); },
       "is 57 MB, more than the 1 MB a campaign list may be"},
  };
  for (const Case& c : campaignCases) {
    SCOPED_TRACE(std::string("campaign.json: ") + c.name);
    TempDirectory dir;
    const auto file = dir / "campaign.json";
    c.make(file);
    engine::testing::RunsWithoutBlockingOn({file}, [&] {
      game::ContentErrors errors;
      EXPECT_FALSE(game::Campaign::Load(dir.path(), errors).has_value());
      EXPECT_EQ(errors.ToString(), file.string() + ": " + c.message);
    });
  }
}

}  // namespace
