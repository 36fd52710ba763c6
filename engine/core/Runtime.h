// The game loop's owner: clock, scenes, sequences, delayed calls and backends, and the frame order:
// input -> user-interface presses -> start steps -> per-frame steps -> sequences and delayed calls ->
// after-frame steps -> drawing -> end-of-frame destruction -> pending scene load.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Runtime {
 public:
  // The default step of headless runs.
  static constexpr double kFixedStep = 1.0 / 60.0;

  // One runtime at a time on a thread; it becomes Current() and resets the clock, input and screen. The
  // global state of the engine and the game (clock, input, screen, random generator, object registry, the
  // scene-wide Instance pointers, game speed, preferences, data directory, audio) belongs to the thread, so
  // worlds can run side by side on threads of their own, as the solver's do.
  Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  ~Runtime();

  static Runtime& Current();
  static bool Exists();

  SceneManager& scenes() { return scenes_; }
  CoroutineScheduler& coroutines() { return coroutines_; }
  InvokeQueue& invokes() { return invokes_; }

  void SetInputSource(InputSource* source) { inputSource_ = source; }
  InputSource* inputSource() const { return inputSource_; }
  void SetUiDispatcher(UiDispatcher* dispatcher) { uiDispatcher_ = dispatcher; }
  UiDispatcher* uiDispatcher() const { return uiDispatcher_; }
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }
  FrameRenderer* renderer() const { return renderer_; }

  // Runs one whole frame; `realStep` is the real time since the previous frame.
  void Frame(double realStep = kFixedStep);
  // Runs `task` once the current frame is over (after its pending scene load), outside any frame, so the
  // task may load scenes and run frames of its own; outside a frame it runs at once.
  void RunBetweenFrames(std::function<void()> task);
  void RunFrames(int count, double step = kFixedStep);
  bool inFrame() const { return inFrame_; }

  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);

 private:
  CoroutineScheduler coroutines_;
  InvokeQueue invokes_;
  SceneManager scenes_;
  InputSource* inputSource_ = nullptr;
  UiDispatcher* uiDispatcher_ = nullptr;
  FrameRenderer* renderer_ = nullptr;
  bool inFrame_ = false;
  std::vector<std::function<void()>> betweenFrames_;
};

}  // namespace engine
