// The windowed play loop in screenshot mode: it sets the scenes up through the caller's function, renders
// the asked number of frames with the fixed step and writes a PNG of the last one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/DesktopGame.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "tests/desktop/DesktopTestSupport.h"
#include "tests/engine/render/PngDecode.h"

namespace {

// Counts the frames the loop ran.
class FrameCounter final : public engine::Component {
 public:
  // Borrows a count that the fixture owns, because it is read after the run has returned.
  explicit FrameCounter(int* frames) : frames_(frames) {}
  void Update() override { ++*frames_; }

 private:
  int* frames_;
};

// Prepares a short, silent run that takes a screenshot into a temporary folder. Tests adjust
// options_ or a copy of it, then hand it to RunDesktopGame and look at the exit code, the file and
// the log.
class DesktopGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's name, so the tests of this fixture do not find each
    // other's screenshots.
    dir_ = std::filesystem::temp_directory_path() /
           ("bm-desktop-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    options_.width = 200;
    options_.height = 300;
    options_.sound = false;
    options_.screenshot = dir_ / "shot.png";
    options_.frames = 3;
    // Both functions hold a pointer to the fixture, so they may run only while the test is alive.
    options_.setUpScenes = [this](engine::Runtime& runtime) {
      runtime.scenes().Configure(1, [this](int, engine::Scene& scene) {
        desktoptest::BuildTileRow(scene);
        scene.CreateGameObject("counter").AddComponent<FrameCounter>(&frames_);
        return true;
      });
      // The result of the load becomes the result of the set-up; a false here would end the run
      // with exit code 1.
      return runtime.scenes().LoadScene(0);
    };
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Needs options_.screenshot to be set. A file that cannot be opened yields no bytes, so the
  // decoder is given empty input; `why` goes into the failure message when no image comes back.
  std::optional<engine::Bitmap> ReadShot(std::string& why) const {
    std::ifstream in(*options_.screenshot, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return testpng::Decode(bytes, why);
  }

  std::filesystem::path dir_;
  app::DesktopOptions options_;
  int frames_ = 0;
};

TEST_F(DesktopGameTest, WritesAScreenshotOfTheLastFrameInThePortraitWindowSize) {
  ASSERT_EQ(app::RunDesktopGame(options_), 0);
  EXPECT_EQ(frames_, 3);
  std::string why;
  const auto shot = ReadShot(why);
  ASSERT_TRUE(shot.has_value()) << why;
  EXPECT_EQ(shot->width(), 200);
  EXPECT_EQ(shot->height(), 300);
  // Of the 60000 pixels, more than 1200 must show lit tiles and more than 12000 the background, so
  // neither a blank frame nor one filled by a single colour passes.
  EXPECT_GT(desktoptest::CountPixels(*shot, desktoptest::IsLitTileColor), 200 * 300 / 50);
  EXPECT_GT(desktoptest::CountPixels(*shot, desktoptest::IsBackground), 200 * 300 / 5);
}

TEST_F(DesktopGameTest, FailuresEndTheRunWithExitCodeOne) {
  engine::LogCapture log;
  // Works on a copy, so that the second case below starts again from the set-up that succeeds.
  app::DesktopOptions refused = options_;
  refused.setUpScenes = [](engine::Runtime&) { return false; };
  EXPECT_EQ(app::RunDesktopGame(refused), 1);
  EXPECT_FALSE(std::filesystem::exists(*options_.screenshot));

  app::DesktopOptions unwritable = options_;
  // Only dir_ itself was created, so the parent folder of this path does not exist and the file
  // cannot be written.
  unwritable.screenshot = dir_ / "missing-folder" / "shot.png";
  EXPECT_EQ(app::RunDesktopGame(unwritable), 1);
  EXPECT_TRUE(log.ContainsSubstring("Cannot write the screenshot"));
}

TEST_F(DesktopGameTest, AQuitBeforeTheLastFrameLeavesNoScreenshot) {
  options_.frames = 5;
  options_.setUpScenes = [](engine::Runtime& runtime) {
    runtime.scenes().Configure(1, [](int, engine::Scene& scene) {
      desktoptest::BuildTileRow(scene);
      return true;
    });
    // The quit is requested during set-up, before the first of the five frames is due, while the
    // set-up itself still succeeds.
    engine::Application::Quit();
    return runtime.scenes().LoadScene(0);
  };
  engine::LogCapture log;
  EXPECT_EQ(app::RunDesktopGame(options_), 1);
  EXPECT_FALSE(std::filesystem::exists(*options_.screenshot));
  EXPECT_TRUE(log.ContainsSubstring("no screenshot written"));
  // The request is shared by the process; left set, it could reach the runs of later tests.
  engine::Application::ResetQuit();
}

TEST(WindowSizeTest, AcceptsWidthByHeightOnly) {
  struct Case {
    const char* text;
    bool ok;
    int w;
    int h;
  };
  // 1x1 is taken and 0x720 is not, so a side starts at 1. The refused texts cover a missing side,
  // a sign, a third number, a side that is too large, a leading space and an empty text.
  for (const Case& c : {Case{"1280x720", true, 1280, 720}, Case{"720x1280", true, 720, 1280}, Case{"1x1", true, 1, 1},
                        Case{"0x720", false, 0, 0}, Case{"1280x", false, 0, 0}, Case{"1280", false, 0, 0},
                        Case{"-5x10", false, 0, 0}, Case{"12x10x3", false, 0, 0}, Case{"99999x10", false, 0, 0},
                        Case{" 10x10", false, 0, 0}, Case{"", false, 0, 0}}) {
    int w = 0;
    int h = 0;
    EXPECT_EQ(app::ParseWindowSize(c.text, w, h), c.ok) << c.text;
    // For refused text only the return value is checked; nothing is promised here about w and h.
    if (c.ok) {
      EXPECT_EQ(w, c.w) << c.text;
      EXPECT_EQ(h, c.h) << c.text;
    }
  }
}

}  // namespace
