// Interfaces through which the runtime reaches its backends each frame: input polling, the user-interface
// pass that handles presses before any per-frame step, and drawing.
#pragma once

namespace engine {

class Runtime;

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Feeds this frame's events into Input (after Input::BeginFrame).
  virtual void Poll() = 0;
};

class UiDispatcher {
 public:
  virtual ~UiDispatcher() = default;
  // Button clicks, toggles and sliders react to this frame's presses and releases.
  virtual void ProcessInput(Runtime& runtime) = 0;
};

class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void RenderFrame(Runtime& runtime) = 0;
};

}  // namespace engine
