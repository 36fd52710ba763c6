// A runtime with an event system and a scripted pointer, and builders for canvases and widgets, shared by
// the user-interface tests.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FrameHooks.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Pointer actions queued now and fed to Input at the next frame's poll, as a window would.
class ScriptedPointer final : public engine::InputSource {
 public:
  void Press(float x, float y) {
    pending_.push_back([x, y] {
      engine::Input::SetMousePosition(engine::Vector2(x, y));
      engine::Input::PressMouseButton(0);
    });
  }
  void MoveTo(float x, float y) {
    pending_.push_back([x, y] { engine::Input::SetMousePosition(engine::Vector2(x, y)); });
  }
  void Release(float x, float y) {
    pending_.push_back([x, y] {
      engine::Input::SetMousePosition(engine::Vector2(x, y));
      engine::Input::ReleaseMouseButton(0);
    });
  }
  // A key held down for one frame (with the modifiers held along), released on the next poll.
  void Key(engine::KeyCode key, std::vector<engine::KeyCode> held = {}) {
    pending_.push_back([key, held] {
      for (const engine::KeyCode k : held) {
        engine::Input::PressKey(k);
      }
      engine::Input::PressKey(key);
    });
    pending_.push_back(nullptr);  // the frame boundary
    pending_.push_back([key, held] {
      engine::Input::ReleaseKey(key);
      for (const engine::KeyCode k : held) {
        engine::Input::ReleaseKey(k);
      }
    });
  }
  void Poll() override {
    // Actions up to a frame boundary run now, the rest at later polls.
    std::size_t i = 0;
    for (; i < pending_.size() && pending_[i] != nullptr; ++i) {
      pending_[i]();
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(std::min(i + 1, pending_.size())));
  }

 private:
  std::vector<std::function<void()>> pending_;
};

// A 1000 × 800 screen with one canvas unit per pixel, so expected rectangles read as pixels.
class UiScene {
 public:
  UiScene() : events(runtime) {
    engine::Screen::SetSize(1000, 800);
    runtime.SetInputSource(&pointer);
  }

  engine::Scene& scene() { return runtime.scenes().activeScene(); }

  engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject& object = scene().CreateGameObject(name);
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  // A rectangle pinned by its bottom-left corner at (x, y) of its parent, with an image that takes presses.
  engine::GameObject& MakeBox(const std::string& name, engine::GameObject& parent, float x, float y, float width,
                              float height) {
    engine::GameObject& object = scene().CreateGameObject(name, &parent.transform());
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(engine::Vector2(0.0f), engine::Vector2(0.0f));
    rect.pivot = engine::Vector2(0.0f);
    rect.anchoredPosition = engine::Vector2(x, y);
    rect.sizeDelta = engine::Vector2(width, height);
    object.AddComponent<engine::Image>();
    return object;
  }

  template <class Widget>
  Widget& MakeWidget(const std::string& name, engine::GameObject& parent, float x, float y, float width, float height) {
    return MakeBox(name, parent, x, y, width, height).template AddComponent<Widget>();
  }

  void Tap(float x, float y) {
    pointer.Press(x, y);
    runtime.Frame();
    pointer.Release(x, y);
    runtime.Frame();
  }

  engine::Runtime runtime;
  engine::EventSystem events;
  ScriptedPointer pointer;
};

}  // namespace uitest
