// Window and lifecycle events as the game sees them (quit, focus, pause, screen shape), which URLs are handed
// to the system, and the frame pacer's schedule.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/desktop/DesktopServices.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/FramePacer.h"
#include "engine/desktop/SdlInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempDirectory.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using engine::Application;

// Feeds hand-made SDL events to the desktop layer and checks what reaches the game. The fixture
// joins a runtime, the shared test window, an input source and the services, and a recorder
// component in the active scene keeps focus and pause calls in the order they arrive. The quit
// request, the target frame rate and the current window live outside the fixture, so the tests
// that change them put them back. The other tests open windows of their own or call the URL check
// and the frame pacer directly.
class LifecycleRecorder final : public engine::Component {
 public:
  std::vector<std::string> calls;
  void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

// googletest builds a new fixture for every test, so each starts with a fresh runtime and an empty
// list of calls, while the window is the same one throughout.
class DesktopServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = &desktoptest::TestWindow();
    services_ = std::make_unique<engine::DesktopServices>(runtime_, *window_, input_);
    // The scene owns the recorder; the fixture keeps only a pointer, good for as long as runtime_
    // lives.
    recorder_ = &runtime_.scenes().activeScene().CreateGameObject("recorder").AddComponent<LifecycleRecorder>();
    // A quit requested by an earlier test would otherwise still be set here.
    Application::ResetQuit();
  }
  void TearDown() override {
    // The services go first, while the runtime, window and input source they were built with still
    // exist.
    services_.reset();
    Application::ResetQuit();
  }

  // An id of 0 stands for the test window, so this helper cannot send an event that really carries
  // 0.
  void SendWindowEvent(Uint8 what, Uint32 windowId = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = windowId == 0 ? window_->id() : windowId;
    input_.HandleEvent(e);
  }

  engine::Runtime runtime_;
  engine::DesktopWindow* window_ = nullptr;
  engine::SdlInputSource input_;
  std::unique_ptr<engine::DesktopServices> services_;
  LifecycleRecorder* recorder_ = nullptr;
};

TEST_F(DesktopServicesTest, ClosingTheWindowOrQuittingAsksTheLoopToEnd) {
  // An id that differs from the test window's, so the close must be ignored.
  SendWindowEvent(SDL_WINDOWEVENT_CLOSE, window_->id() + 1000);
  EXPECT_FALSE(Application::IsQuitRequested()) << "another window's close";
  SendWindowEvent(SDL_WINDOWEVENT_CLOSE);
  EXPECT_TRUE(Application::IsQuitRequested());
  // Cleared so that the SDL_QUIT event below has to set the request by itself.
  Application::ResetQuit();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input_.HandleEvent(quit);
  EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(DesktopServicesTest, FocusAndPauseReachComponentsOncePerChange) {
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  // Minimising already pauses the game, so the background event that follows must not add a second
  // "pause". With the doubled focus loss, six events come down to four calls.
  SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  input_.HandleEvent(background);
  SendWindowEvent(SDL_WINDOWEVENT_RESTORED);
  SendWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(recorder_->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

// Going to the background may be the last the game hears before it is closed: the preference store is
// written then, with the keys that were set without a save of their own.
TEST_F(DesktopServicesTest, LosingTheFocusOrGoingToTheBackgroundSavesThePreferences) {
  struct Case {
    const char* name;
    std::function<void()> send;
  };
  const Case cases[] = {
      {"focus lost", [&] { SendWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
      {"minimised", [&] { SendWindowEvent(SDL_WINDOWEVENT_MINIMIZED); }},
      {"hidden", [&] { SendWindowEvent(SDL_WINDOWEVENT_HIDDEN); }},
      {"into the background",
       [&] {
         SDL_Event background{};
         background.type = SDL_APP_WILLENTERBACKGROUND;
         input_.HandleEvent(background);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an empty directory, so a value stored by an earlier case cannot satisfy the
    // check.
    engine::testing::TempDirectory dir;
    const auto file = dir / "preferences.json";
    engine::PlayerPrefs::Open(file);
    engine::PlayerPrefs::SetInt("RATE_PANEL_OPEN_ONCE", 1);
    c.send();
    // Opens the same file again so that the check reads back what was stored; the test itself
    // calls no save.
    engine::PlayerPrefs::Open(file);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RATE_PANEL_OPEN_ONCE"), 1);
    engine::PlayerPrefs::Close();
    // Back in the foreground for the next case.
    services_.reset();
    // The old services are reset beforehand because a plain assignment would build the new ones
    // while the old still exist.
    services_ = std::make_unique<engine::DesktopServices>(runtime_, *window_, input_);
  }
}

// A window besides the tests' own; closing it, call desktoptest::TestWindow() to make that one current again.
std::unique_ptr<engine::DesktopWindow> OpenWindow(int width, int height) {
  engine::WindowOptions options;
  options.width = width;
  options.height = height;
  options.title = "another window";
  // The result can be null, so callers assert on it before use.
  return engine::DesktopWindow::Open(options);
}

// Under the offscreen driver a window's surface keeps the size it was made with, whatever SDL is told
// afterwards, as a window does on a display without a window manager: SDL then reports the size it asked
// for, not the one the window has.
TEST_F(DesktopServicesTest, TheScreenTakesTheSizeTheWindowReallyHasAfterEveryChange) {
  // A tall size on purpose: a screen that took SDL's word for it would turn to portrait, which the
  // checks below would catch.
  SDL_SetWindowSize(window_->sdl(), 180, 320);
  SendWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
  EXPECT_EQ(engine::Screen::width(), desktoptest::kWidth);
  EXPECT_EQ(engine::Screen::height(), desktoptest::kHeight);
  EXPECT_FALSE(engine::Screen::IsPortrait());
  // The window is shared, so SDL's idea of its size is put back for the tests that follow.
  SDL_SetWindowSize(window_->sdl(), desktoptest::kWidth, desktoptest::kHeight);
  SendWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);

  // The full screen, asked for and left again (F11) on a window of its own.
  std::unique_ptr<engine::DesktopWindow> other = OpenWindow(200, 150);
  ASSERT_NE(other, nullptr);
  for (const bool fullscreen : {true, false}) {
    other->SetFullscreen(fullscreen);
    int sdlWidth = 0;
    int sdlHeight = 0;
    SDL_GetWindowSize(other->sdl(), &sdlWidth, &sdlHeight);
    // Makes sure the two numbers really differ; if SDL also said 200, the checks below would pass
    // even for a screen that copied SDL's size.
    EXPECT_NE(sdlWidth, 200) << "SDL reports the size it took for granted";
    EXPECT_EQ(engine::Screen::width(), 200) << fullscreen;
    EXPECT_EQ(engine::Screen::height(), 150) << fullscreen;
  }
  other.reset();
  desktoptest::TestWindow();
}

TEST(DesktopWindowTest, ATallWindowTurnsTheScreenToPortrait) {
  std::unique_ptr<engine::DesktopWindow> tall = OpenWindow(180, 320);
  ASSERT_NE(tall, nullptr);
  EXPECT_EQ(engine::Screen::width(), 180);
  EXPECT_EQ(engine::Screen::height(), 320);
  EXPECT_TRUE(engine::Screen::IsPortrait());
  tall.reset();
  desktoptest::TestWindow();
  // With the tall window gone and the shared one current again, the screen must have its wide
  // shape back.
  EXPECT_FALSE(engine::Screen::IsPortrait());
}

TEST(DesktopUrlTest, OnlyWebAndStoreAddressesAreHandedOn) {
  struct Case {
    const char* url;
    bool openable;
  };
  // Besides other schemes, the refused cases cover a good scheme with a space or line break later
  // in the text, an empty text, and a leading dash, which a command line could read as an option.
  for (const Case& c : {Case{"https://example.org/page?q=1", true}, Case{"http://example.org", true},
                        Case{"market://details?id=com.tarnel.brackenmarches", true}, Case{"file:///etc/passwd", false},
                        Case{"javascript:alert(1)", false}, Case{"https://a.org/ x", false},
                        Case{"https://a.org/\n--help", false}, Case{"", false}, Case{"-https://a.org", false}}) {
    EXPECT_EQ(engine::DesktopServices::IsOpenableURL(c.url), c.openable) << c.url;
  }
  // The capture has to exist before the call, since the refusal is observed only through its log
  // message.
  engine::LogCapture log;
  engine::DesktopServices::OpenURL("file:///etc/passwd");
  EXPECT_TRUE(log.ContainsSubstring("Refusing to open"));
}

TEST(FramePacerTest, FramesKeepTheirCadenceAndALongStallRestartsTheSchedule) {
  using Clock = engine::FramePacer::Clock;
  using std::chrono::milliseconds;
  // NextFrame is given its times as arguments, so a made-up start serves and the test never waits.
  const Clock::time_point t0{};
  const Clock::duration frame = milliseconds(16);
  struct Case {
    const char* what;
    Clock::duration now;
    Clock::duration deadline;
    Clock::duration sleep;
  };
  for (const Case& c :
       {Case{"early: sleep until the next frame", milliseconds(4), milliseconds(16), milliseconds(12)},
        Case{"a little late: no sleep, cadence kept", milliseconds(20), milliseconds(16), milliseconds(0)},
        Case{"far behind: start again from now", milliseconds(100), milliseconds(100), milliseconds(0)}}) {
    // The first frame is due at 16 ms. At 20 ms the deadline stays at 16, so the 4 ms of lateness
    // are not passed on to later frames; at 100 ms it moves to the present, as keeping 16 would
    // leave a run of frames without sleep to catch up.
    const auto next = engine::FramePacer::NextFrame(t0, t0 + c.now, frame);
    EXPECT_EQ(next.deadline - t0, c.deadline) << c.what;
    EXPECT_EQ(next.sleep, c.sleep) << c.what;
  }
}

TEST(FramePacerTest, WaitsForTheTargetRate) {
  Application::SetTargetFrameRate(100);
  engine::FramePacer pacer;
  // One wait before the clock starts, so that the first call, which has no earlier frame to keep
  // time with, is not measured.
  pacer.WaitForNextFrame();
  const auto start = std::chrono::steady_clock::now();
  double measured = 0.0;
  for (int i = 0; i < 5; ++i) {
    measured += pacer.WaitForNextFrame();
  }
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The rate outlives this test, so it is set back to 60 for the others.
  Application::SetTargetFrameRate(60);
  // Five frames of 10 ms make 50 ms, and the bound leaves 5 ms of slack. There is no upper bound,
  // as a busy machine may wake the thread late.
  EXPECT_GE(elapsed, 0.045) << "five frames at 100 per second take at least about 50 ms";
  EXPECT_NEAR(measured, elapsed, 0.02) << "the steps add up to the real time";
}

}  // namespace
