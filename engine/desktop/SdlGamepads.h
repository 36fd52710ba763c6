// Game controllers read as keys: the d-pad and left stick as arrows, A as Return, B and Back as Escape (the
// back key), Start as M (the menu key), X as Space, Y as H, the right shoulder as Tab and the left one as
// Shift+Tab, the right trigger as Plus and the left trigger as Minus. Every connected controller is opened and any of them
// drives the game.
#pragma once

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <array>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class SdlGamepads {
 public:
  // A stick or trigger is pressed past this share of its travel and released below the lower one, so a
  // resting stick near the threshold does not chatter.
  static constexpr float kPressAt = 0.5f;
  static constexpr float kReleaseAt = 0.3f;

  SdlGamepads() = default;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;
  ~SdlGamepads();

  // Starts SDL's controller support (once, after the video system) and opens the controllers present.
  void Start();
  void HandleEvent(const SDL_Event& event);

 private:
  enum Analog { StickLeft, StickRight, StickUp, StickDown, TriggerLeft, TriggerRight, AnalogCount };
  void Open(int deviceIndex);
  void Close(SDL_JoystickID instance);
  void Button(Uint8 button, bool down);
  void Axis(Uint8 axis, Sint16 value);
  void SetAnalog(Analog analog, float amount);

  static KeyCode KeyOf(Analog analog);

  bool started_ = false;
  std::vector<SDL_GameController*> open_;
  std::array<bool, AnalogCount> held_{};
};

}  // namespace engine
