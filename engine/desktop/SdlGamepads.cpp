// Game controller events to keys.
#include "engine/desktop/SdlGamepads.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

// Turns controller buttons, the left stick and the triggers into Input key presses and releases,
// so a controller acts like a keyboard. Start opens the controllers already connected, and
// HandleEvent then opens and closes them as devices come and go. open_ owns the handles, and those
// still in it are closed here. Buttons map straight to keys, while analog values pass through
// SetAnalog, which turns them into held or not held.
SdlGamepads::~SdlGamepads() {
  for (SDL_GameController* controller : open_) {
    SDL_GameControllerClose(controller);
  }
}

void SdlGamepads::Start() {
  if (started_) {
    return;
  }
  // Set before the attempt, so a failed start is not tried again by a later call.
  started_ = true;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    return;  // no window, or no controller support: the keyboard and pointer still work
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    Open(i);
  }
}

// Takes a device index, a position in SDL's current list that can shift as devices change, whereas
// Close takes the instance id, which stays with a controller while it is connected.
void SdlGamepads::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) {
    return;
  }
  const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  // SDL also queues an added event for controllers present at startup, so one device can arrive
  // both from Start and from HandleEvent. Opening it twice would list the handle twice.
  if (SDL_GameControllerFromInstanceID(instance) != nullptr) {
    return;  // already open
  }
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
    open_.push_back(controller);
  }
}

void SdlGamepads::Close(SDL_JoystickID instance) {
  SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance);
  // A removed device that was never opened has no controller and nothing to close.
  if (controller == nullptr) {
    return;
  }
  // Taken off the list before closing, so the destructor cannot close the same handle again.
  open_.erase(std::remove(open_.begin(), open_.end(), controller), open_.end());
  SDL_GameControllerClose(controller);
}

void SdlGamepads::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For an added device, which is a device index; for a removed one it is an instance id. The
      // two must not be swapped.
      Open(event.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(event.cdevice.which);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      Button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    case SDL_CONTROLLERAXISMOTION:
      Axis(event.caxis.axis, event.caxis.value);
      return;
    default:
      return;
  }
}

void SdlGamepads::Button(Uint8 button, bool down) {
  const auto press = [down](KeyCode key) {
    if (down) {
      Input::PressKey(key);
    } else {
      Input::ReleaseKey(key);
    }
  };
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      press(KeyCode::Left);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      press(KeyCode::Right);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      press(KeyCode::Up);
      return;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      press(KeyCode::Down);
      return;
    case SDL_CONTROLLER_BUTTON_A:
      press(KeyCode::Return);
      return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK:
      press(KeyCode::Escape);
      return;
    case SDL_CONTROLLER_BUTTON_START:
      // The menu key: opens and closes a level's menu.
      press(KeyCode::M);
      return;
    case SDL_CONTROLLER_BUTTON_X:
      press(KeyCode::Space);
      return;
    case SDL_CONTROLLER_BUTTON_Y:
      press(KeyCode::H);
      return;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      press(KeyCode::Tab);
      return;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      // Shift first on the way down and last on the way up, so the Tab is always seen shifted.
      if (down) {
        Input::PressKey(KeyCode::Shift);
        Input::PressKey(KeyCode::Tab);
      } else {
        Input::ReleaseKey(KeyCode::Tab);
        Input::ReleaseKey(KeyCode::Shift);
      }
      return;
    default:
      return;
  }
}

void SdlGamepads::Axis(Uint8 axis, Sint16 value) {
  // Scales the signed 16-bit range to about -1 to 1: 16384 becomes roughly 0.5.
  const float amount = static_cast<float>(value) / 32767.0f;
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      // Each direction gets its own signed amount. At 0.8 StickLeft receives -0.8 and StickRight
      // 0.8, so a single event can release one arrow and press the opposite one.
      SetAnalog(StickLeft, -amount);
      SetAnalog(StickRight, amount);
      return;
    case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downwards
      SetAnalog(StickUp, -amount);
      SetAnalog(StickDown, amount);
      return;
    // A trigger rests at 0 and moves one way only, so one amount is enough.
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      SetAnalog(TriggerLeft, amount);
      return;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      SetAnalog(TriggerRight, amount);
      return;
    default:
      return;
  }
}

void SdlGamepads::SetAnalog(Analog analog, float amount) {
  bool& held = held_[static_cast<std::size_t>(analog)];
  // Pressing and releasing use separate thresholds. Between kReleaseAt and kPressAt the state
  // stays as it was, so a stick trembling there does not repeat the key, provided kReleaseAt is
  // the lower of the two. The held flag also limits Input to one call per crossing, however many
  // motion events arrive.
  if (!held && amount >= kPressAt) {
    held = true;
    Input::PressKey(KeyOf(analog));
  } else if (held && amount < kReleaseAt) {
    held = false;
    Input::ReleaseKey(KeyOf(analog));
  }
}

// The stick shares the arrow keys with the directional pad. Press and release both look the key up
// here, so they cannot disagree.
KeyCode SdlGamepads::KeyOf(Analog analog) {
  switch (analog) {
    case StickLeft:
      return KeyCode::Left;
    case StickRight:
      return KeyCode::Right;
    case StickUp:
      return KeyCode::Up;
    case StickDown:
      return KeyCode::Down;
    case TriggerLeft:
      return KeyCode::Minus;
    // TriggerRight, the one remaining value that Axis passes, ends up here.
    default:
      return KeyCode::Plus;
  }
}

}  // namespace engine
