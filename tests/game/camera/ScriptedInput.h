// An input source for tests: each frame's pointer and touch events, fed in when the runtime polls input.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/FrameHooks.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace game::testing {

class ScriptedInput : public engine::InputSource {
 public:
  explicit ScriptedInput(engine::Runtime& runtime) : runtime_(runtime) { runtime.SetInputSource(this); }
  ~ScriptedInput() override { runtime_.SetInputSource(nullptr); }
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  void Poll() override {
    if (events_) {
      auto events = std::move(events_);
      events_ = nullptr;
      events();
    }
  }

  // Runs one frame with these events (none: the pointer stays as it is).
  void Frame(std::function<void()> events = {}) {
    events_ = std::move(events);
    runtime_.Frame();
  }
  void Press(engine::Vector2 at) {
    Frame([at] {
      engine::Input::SetMousePosition(at);
      engine::Input::PressMouseButton(0);
    });
  }
  void MoveTo(engine::Vector2 at) {
    Frame([at] { engine::Input::SetMousePosition(at); });
  }
  void Release(engine::Vector2 at) {
    Frame([at] {
      engine::Input::SetMousePosition(at);
      engine::Input::ReleaseMouseButton(0);
    });
  }

 private:
  engine::Runtime& runtime_;
  std::function<void()> events_;
};

}  // namespace game::testing
