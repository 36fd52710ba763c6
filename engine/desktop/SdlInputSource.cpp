// SDL events to engine::Input.
#include "engine/desktop/SdlInputSource.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

bool KeyFor(const SDL_Keysym& key, KeyCode& out) {
  struct Mapping {
    SDL_Keycode sym;
    KeyCode key;
  };
  static constexpr Mapping kMappings[] = {
      {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},  {SDLK_SPACE, KeyCode::Space},
      {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_BACKSPACE, KeyCode::Backspace},
      {SDLK_F12, KeyCode::F12},       {SDLK_LEFT, KeyCode::Left},       {SDLK_RIGHT, KeyCode::Right},
      {SDLK_UP, KeyCode::Up},         {SDLK_DOWN, KeyCode::Down},       {SDLK_w, KeyCode::W},
      {SDLK_a, KeyCode::A},           {SDLK_s, KeyCode::S},             {SDLK_d, KeyCode::D},
      {SDLK_TAB, KeyCode::Tab},       {SDLK_LSHIFT, KeyCode::Shift},    {SDLK_RSHIFT, KeyCode::Shift},
      {SDLK_LCTRL, KeyCode::Ctrl},    {SDLK_RCTRL, KeyCode::Ctrl},      {SDLK_LALT, KeyCode::Alt},
      {SDLK_RALT, KeyCode::Alt},      {SDLK_r, KeyCode::R},             {SDLK_h, KeyCode::H},
      {SDLK_m, KeyCode::M},
      {SDLK_c, KeyCode::C},           {SDLK_z, KeyCode::Z},             {SDLK_y, KeyCode::Y},
      {SDLK_HOME, KeyCode::Home},     {SDLK_PLUS, KeyCode::Plus},       {SDLK_EQUALS, KeyCode::Plus},
      {SDLK_KP_PLUS, KeyCode::Plus},  {SDLK_MINUS, KeyCode::Minus},     {SDLK_KP_MINUS, KeyCode::Minus},
      {SDLK_F11, KeyCode::F11},
  };
  for (const Mapping& m : kMappings) {
    if (m.sym == key.sym) {
      out = m.key;
      return true;
    }
  }
  return false;
}

// Touch screens put fingers on the picture; trackpads ("indirect" devices) do not, so their fingers are no
// touches of the screen and only their pinches are used. A device SDL cannot name counts as a screen.
bool IsTouchScreen(SDL_TouchID device) {
  if (device == SDL_MOUSE_TOUCHID) {
    return false;
  }
  const SDL_TouchDeviceType type = SDL_GetTouchDeviceType(device);
  return type != SDL_TOUCH_DEVICE_INDIRECT_ABSOLUTE && type != SDL_TOUCH_DEVICE_INDIRECT_RELATIVE;
}

}  // namespace

void SdlInputSource::Poll() {
  // Controller support starts on the second frame: opening it (scanning the devices) takes some 10 ms
  // that the first picture need not wait for. Controllers present then are opened then; nothing a
  // controller did before can be missed, as SDL reports no controller input before its support starts.
  if (polls_ < 2 && ++polls_ == 2) {
    gamepads_.Start();
  }
  // Events held back last frame come first, in their order.
  std::size_t replayed = 0;
  while (replayed < deferred_.size() && !MustWaitForNextFrame(deferred_[replayed])) {
    HandleEvent(deferred_[replayed]);
    ++replayed;
  }
  deferred_.erase(deferred_.begin(), deferred_.begin() + static_cast<std::ptrdiff_t>(replayed));
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    // Once one event waits, every later one waits behind it, so the order never changes.
    if (!deferred_.empty() || MustWaitForNextFrame(event)) {
      deferred_.push_back(event);
      continue;
    }
    HandleEvent(event);
  }
}

bool SdlInputSource::MustWaitForNextFrame(const SDL_Event& event) const {
  // A quick click or tap can press and release within one frame; the game would see the press but never a
  // release of it, and the tap would be lost. Such a release is handed over on the next frame instead.
  if (event.type == SDL_MOUSEBUTTONUP && event.button.which != SDL_TOUCH_MOUSEID) {
    const int button = MouseButtonIndex(event.button.button);
    return button >= 0 && Input::GetMouseButtonDown(button);
  }
  if (event.type == SDL_FINGERUP) {
    return touches_.BeganThisFrame(event.tfinger.fingerId);
  }
  return false;
}

Vector2 SdlInputSource::FromWindow(int x, int y) const {
  return Vector2(static_cast<float>(x) * pixelsPerPoint_.x,
                 static_cast<float>(Screen::height()) - static_cast<float>(y) * pixelsPerPoint_.y);
}

Vector2 SdlInputSource::FromTouch(float x, float y) const {
  return Vector2(x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height()));
}

void SdlInputSource::HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
  if (!IsTouchScreen(finger.touchId)) {
    return;
  }
  const Vector2 position = FromTouch(finger.x, finger.y);
  if (type == SDL_FINGERDOWN) {
    touches_.Down(finger.fingerId, position);
  } else if (type == SDL_FINGERMOTION) {
    touches_.Move(finger.fingerId, position);
  } else {
    touches_.Up(finger.fingerId, position);
  }
}

void SdlInputSource::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        Input::SetMousePosition(FromWindow(event.motion.x, event.motion.y));
      }
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = MouseButtonIndex(event.button.button);
      if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
        return;
      }
      Input::SetMousePosition(FromWindow(event.button.x, event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Input::PressMouseButton(button);
      } else {
        Input::ReleaseMouseButton(button);
      }
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) {
        return;
      }
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::AddScroll(Vector2(event.wheel.preciseX, event.wheel.preciseY) * flip);
      return;
    }
    case SDL_MULTIGESTURE:
      // Touch-screen pinches reach the game as two touches; only a trackpad's pinch becomes scrolling.
      if (!IsTouchScreen(event.mgesture.touchId) && event.mgesture.dDist != 0.0f) {
        Input::AddScroll(Vector2(0.0f, event.mgesture.dDist * kPinchScrollScale));
      }
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      HandleFinger(event.tfinger, event.type);
      return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      gamepads_.HandleEvent(event);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key{};
      if (event.key.repeat != 0 || !KeyFor(event.key.keysym, key)) {
        return;
      }
      if (event.type == SDL_KEYDOWN) {
        const Uint16 mod = event.key.keysym.mod;
        Input::PressKey(key, KeyModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0});
      } else {
        Input::ReleaseKey(key);
      }
      return;
    }
    default:
      if (listener_) {
        listener_(event);
      }
      return;
  }
}

}  // namespace engine
