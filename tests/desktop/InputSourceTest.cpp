// SDL events through the input source into engine::Input: mouse edges, touches that are not counted twice
// as mouse presses, the back key, scrolling, and everything else handed to the listener.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/desktop/SdlInputSource.h"
#include "engine/input/Input.h"
#include "tests/desktop/DesktopTestSupport.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

// Drives the input source from end to end: a test pushes hand-made SDL events into SDL's queue,
// runs a frame so that the runtime reads them through `input_`, then asserts on the static
// engine::Input state. Nothing reaches Input until a frame runs, so the number of frames between a
// push and a check is part of what is tested.
class InputSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    desktoptest::TestWindow();
    // Pumping first moves what the system still holds into SDL's queue, and the flush then empties
    // it. Otherwise leftovers from the window's opening or an earlier test would mix with the
    // pushed events.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    runtime_.SetInputSource(&input_);
    input_.SetEventListener([this](const SDL_Event& e) {
      // Other event types may reach the listener too, such as window events, so counting just this
      // one keeps the total exact.
      if (e.type == SDL_USEREVENT) {
        ++userEvents_;
      }
    });
    // Read after TestWindow() has updated the screen size. The tests need these to turn SDL's
    // top-down y and its 0 to 1 finger positions into screen pixels.
    width_ = static_cast<float>(engine::Screen::width());
    height_ = static_cast<float>(engine::Screen::height());
  }
  // `input_` is declared after `runtime_` and so is destroyed first; detaching it here keeps the
  // runtime from holding a pointer to a dead source.
  void TearDown() override { runtime_.SetInputSource(nullptr); }

  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on failure. The ASSERT leaves just this helper, so the calling test runs on after a
  // failed push.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  // `which` names the mouse: 0 stands for an ordinary one, SDL_TOUCH_MOUSEID for the mouse events
  // SDL makes up from touches.
  static void PushButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    Push(e);
  }
  static void PushMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    Push(e);
  }
  // Finger positions are fractions of the window from its top-left corner, not pixels: y 0.25 lies
  // a quarter down, which is 0.75 of the height in Input's bottom-up coordinates.
  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 42;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  // `mod` is the modifier state written into this one event. It is independent of which modifier
  // keys were pushed before, so a test can make the two disagree.
  static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    Push(e);
  }

  engine::Runtime runtime_;
  engine::SdlInputSource input_;
  int userEvents_ = 0;
  float width_ = 0.0f;
  float height_ = 0.0f;
};

TEST_F(InputSourceTest, LeftButtonIsThePrimaryPointerWithPressAndReleaseEdges) {
  PushMotion(10, 20);
  runtime_.Frame();
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(10.0f, height_ - 20.0f, 0.0f)) << "y counts from the bottom";
  EXPECT_FALSE(Input::GetMouseButton(0));

  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  runtime_.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(30.0f, height_ - 40.0f, 0.0f));
  // A frame without new events: the press edge is gone while the button still counts as held.
  runtime_.Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  // A release and a press of different buttons share one frame, and both edges must show in it.
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 31, 41);
  runtime_.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_EQ(Input::touchCount(), 0) << "the mouse is no touch";
}

TEST_F(InputSourceTest, AQuickClickOrTapWithinOneFrameIsReleasedOnTheNextFrame) {
  // Pressed and released between two frames: the game sees the press, then the release a frame later,
  // with the events that came after the release kept behind it.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 40);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40);
  // Queued behind the release, so it must wait with it: the first frame still reports the press
  // position (30, 40), and the second moves to (50, 60).
  PushMotion(50, 60);
  runtime_.Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(30.0f, height_ - 40.0f, 0.0f));
  runtime_.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(50.0f, height_ - 60.0f, 0.0f));

  // The same for a finger: the touch is Began in the first frame, Ended in the second, and gone
  // from the count in the third.
  PushFinger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
  PushFinger(SDL_FINGERUP, 9, 0.5f, 0.5f);
  runtime_.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  runtime_.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  runtime_.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSourceTest, ATouchIsOneTouchAndOnePressNotAlsoSdlsMouseCopy) {
  // SDL reports a finger and then its own mouse copy of it, at another place here to tell them apart.
  PushFinger(SDL_FINGERDOWN, 77, 0.25f, 0.5f);
  // If this copy counted, the pointer would jump to (5, height - 5) instead of staying at the
  // finger.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID);
  runtime_.Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(0.25f * width_, 0.5f * height_));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(0.25f * width_, 0.5f * height_));

  // A second finger adds a touch but not a second press.
  PushFinger(SDL_FINGERMOTION, 77, 0.5f, 0.25f);
  PushMotion(6, 6, SDL_TOUCH_MOUSEID);
  PushFinger(SDL_FINGERDOWN, 78, 0.75f, 0.75f);
  runtime_.Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  // The touch carries a small index, 1 for the second finger, and not SDL's own id of 78.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // The pointer follows the first finger, now at (0.5, 0.25) from the top, hence 0.75 of the
  // height from the bottom. Neither the copy at (6, 6) nor the second finger moves it.
  EXPECT_EQ(Vector2(Input::mousePosition()), Vector2(0.5f * width_, 0.75f * height_));

  // Lifting the second finger keeps the press; lifting the first releases it.
  PushFinger(SDL_FINGERUP, 78, 0.75f, 0.75f);
  runtime_.Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  PushFinger(SDL_FINGERUP, 77, 0.5f, 0.25f);
  // The copy's release arrives alongside the finger's own, and the result is still a single
  // release.
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 6, 6, SDL_TOUCH_MOUSEID);
  runtime_.Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  runtime_.Frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputSourceTest, SdlsMouseCopiesOfTouchesAloneChangeNothing) {
  // A real mouse move gives the pointer a known place first, so that a copy wrongly let through
  // would show as a change.
  PushMotion(50, 50);
  runtime_.Frame();
  PushMotion(7, 7, SDL_TOUCH_MOUSEID);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 7, SDL_TOUCH_MOUSEID);
  runtime_.Frame();
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), engine::Vector3(50.0f, height_ - 50.0f, 0.0f));
}

TEST_F(InputSourceTest, EscapeAndAndroidsBackKeyAreTheBackKey) {
  // Both keys map to the same Escape, so each pass ends with a release; a key left down would hide
  // the next pass's press edge.
  for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    PushKey(SDL_KEYDOWN, key);
    runtime_.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << key;
    // A repeat must keep the key held without making a second press edge, or holding back would
    // act again and again.
    PushKey(SDL_KEYDOWN, key, 1);  // auto-repeat while held
    runtime_.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << key;
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << key;
    PushKey(SDL_KEYUP, key);
    runtime_.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape)) << key;
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << key;
  }
  PushKey(SDL_KEYDOWN, SDLK_a);
  runtime_.Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(InputSourceTest, GameKeysAndTheirAlternativesReachTheGame) {
  // Several SDL keys can stand for one game key: right Ctrl reads as Ctrl, the equals key as Plus,
  // and the keypad's Enter as Return.
  const struct {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {{SDLK_LEFT, KeyCode::Left}, {SDLK_w, KeyCode::W},      {SDLK_TAB, KeyCode::Tab},
               {SDLK_RCTRL, KeyCode::Ctrl}, {SDLK_EQUALS, KeyCode::Plus}, {SDLK_KP_MINUS, KeyCode::Minus},
               {SDLK_HOME, KeyCode::Home},  {SDLK_F11, KeyCode::F11},     {SDLK_KP_ENTER, KeyCode::Return},
               {SDLK_m, KeyCode::M}};
  for (const auto& c : cases) {
    PushKey(SDL_KEYDOWN, c.sdl);
    runtime_.Frame();
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << SDL_GetKeyName(c.sdl);
    PushKey(SDL_KEYUP, c.sdl);
    runtime_.Frame();
    EXPECT_FALSE(Input::GetKey(c.key)) << SDL_GetKeyName(c.sdl);
  }
}

TEST_F(InputSourceTest, AKeysModifiersAreTheOnesItsOwnEventReports) {
  // Ctrl, Z and both releases all within one frame: Ctrl is not held any more when the frame runs.
  PushKey(SDL_KEYDOWN, SDLK_LCTRL, 0, KMOD_LCTRL);
  PushKey(SDL_KEYDOWN, SDLK_z, 0, KMOD_LCTRL);
  PushKey(SDL_KEYUP, SDLK_z, 0, KMOD_LCTRL);
  PushKey(SDL_KEYUP, SDLK_LCTRL);
  runtime_.Frame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Ctrl));
  // The modifiers are taken from Z's own key-down event. Asking for the held state of Ctrl would
  // say no here, as its release was handled in the same frame.
  EXPECT_TRUE(Input::GetKeyDownModifiers(KeyCode::Z).ctrl);
  EXPECT_FALSE(Input::GetKeyDownModifiers(KeyCode::Z).alt);
  // Alt pressed before the window had the keyboard: only the event of Return knows it.
  PushKey(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_RALT | KMOD_NUM);
  runtime_.Frame();
  EXPECT_TRUE(Input::GetKeyDownModifiers(KeyCode::Return).alt);
  EXPECT_FALSE(Input::GetKeyDownModifiers(KeyCode::Return).shift);
  PushKey(SDL_KEYUP, SDLK_RETURN);
  PushKey(SDL_KEYDOWN, SDLK_TAB, 0, KMOD_RSHIFT);
  runtime_.Frame();
  EXPECT_TRUE(Input::GetKeyDownModifiers(KeyCode::Tab).shift);
  EXPECT_FALSE(Input::GetKeyDownModifiers(KeyCode::Return).alt);  // not pressed this frame
  PushKey(SDL_KEYUP, SDLK_TAB);
  runtime_.Frame();
}

TEST_F(InputSourceTest, AGameControllerReadsAsKeys) {
  // Both helpers run a frame after the push, so a press edge has to be checked before the next
  // call, which would clear it.
  const auto button = [this](Uint32 type, Uint8 which) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = which;
    Push(e);
    runtime_.Frame();
  };
  const auto axis = [this](Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    Push(e);
    runtime_.Frame();
  };
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
  button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A);
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B);
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START);  // the menu key
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::M));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_START);
  button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);  // the previous hero
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Tab));
  // The left shoulder gives two keys at once, Shift and Tab, and its release must let go of Shift
  // too.
  EXPECT_TRUE(Input::GetKey(KeyCode::Shift));
  button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_FALSE(Input::GetKey(KeyCode::Shift));

  // The stick presses an arrow past half its travel and lets go only below 0.3 of it.
  axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Right));
  axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);
  EXPECT_TRUE(Input::GetKey(KeyCode::Right));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Right));
  axis(SDL_CONTROLLER_AXIS_LEFTX, 4000);
  EXPECT_FALSE(Input::GetKey(KeyCode::Right));
  axis(SDL_CONTROLLER_AXIS_LEFTY, -30000);  // SDL's stick y grows downwards
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Up));
  // Centres the stick before the trigger is tried, so the arrow is not left held.
  axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  EXPECT_TRUE(Input::GetKey(KeyCode::Plus));
  axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  EXPECT_FALSE(Input::GetKey(KeyCode::Plus));
}

TEST_F(InputSourceTest, TheWheelScrollsForOneFrameAndTouchScreenPinchesDoNot) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.5f;
  Push(wheel);
  // The same struct is sent again with the direction flipped, so its 0.5 counts as -0.5 and the
  // frame's sum is 1.5 - 0.5 = 1.0. Ignoring the flip would give 2.0, and using the whole-number
  // `y` of 1 would give 0.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.preciseY = 0.5f;
  Push(wheel);
  runtime_.Frame();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 1.0f);
  // The delta belongs to one frame; if it stayed, a single notch would go on scrolling.
  runtime_.Frame();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.0f);

  // A pinch on a touch screen arrives as two touches; its gesture event must not zoom a second time.
  SDL_Event pinch{};
  pinch.type = SDL_MULTIGESTURE;
  // The same touch device id that PushFinger uses. No finger events are sent here, so any
  // scrolling could come from the gesture alone.
  pinch.mgesture.touchId = 42;
  pinch.mgesture.dDist = 0.1f;
  pinch.mgesture.numFingers = 2;
  Push(pinch);
  runtime_.Frame();
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0.0f);
}

TEST_F(InputSourceTest, OtherEventsGoToTheListener) {
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  // Two equal events in one frame must both be delivered, not merged. The count starts at 0
  // because googletest builds a new fixture for each test.
  Push(user);
  Push(user);
  runtime_.Frame();
  EXPECT_EQ(userEvents_, 2);
}

}  // namespace
