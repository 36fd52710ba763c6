// The frame loop.
#include "engine/core/Runtime.h"

#include <cassert>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {
namespace {
// Drives one thread's game loop, with this pointer giving engine code access to the running
// instance. A frame advances the clock and input, then takes the persistent scene before the
// active one in each pass. Scene loads and queued tasks wait until the passes are over, so neither
// scene is replaced halfway through.
thread_local Runtime* current = nullptr;  // one runtime per thread
}  // namespace

Runtime::Runtime() {
  assert(current == nullptr && "only one runtime at a time");
  current = this;
  Time::Reset();
  Input::Reset();
  Screen::Reset();
}

Runtime::~Runtime() {
  // Scenes go while the runtime is still current, so destroy hooks can reach it.
  scenes_.UnloadAll();
  // Drops whatever the destroy hooks scheduled during the unload.
  coroutines_.Clear();
  invokes_.Clear();
  current = nullptr;
}

Runtime& Runtime::Current() {
  assert(current != nullptr && "no runtime");
  return *current;
}

bool Runtime::Exists() { return current != nullptr; }

void Runtime::Frame(double realStep) {
  inFrame_ = true;
  Time::Advance(realStep);
  Input::BeginFrame();
  if (inputSource_ != nullptr) {
    inputSource_->Poll();
  }
  if (uiDispatcher_ != nullptr) {
    uiDispatcher_->ProcessInput(*this);
  }
  Scene& persistent = scenes_.persistentScene();
  persistent.RunStarts();
  scenes_.activeScene().RunStarts();
  persistent.RunUpdates();
  scenes_.activeScene().RunUpdates();
  coroutines_.Tick();
  invokes_.RunDue();
  persistent.RunLateUpdates();
  scenes_.activeScene().RunLateUpdates();
  if (renderer_ != nullptr) {
    renderer_->RenderFrame(*this);
  }
  persistent.ProcessDestroys();
  scenes_.activeScene().ProcessDestroys();
  // Cleared before the tasks below run, so a LoadScene call in a task loads at once instead of
  // being queued.
  inFrame_ = false;
  scenes_.PerformPendingLoad();
  if (!betweenFrames_.empty()) {
    std::vector<std::function<void()>> tasks;
    // The list is emptied before running, so a task that calls Frame cannot run the same tasks
    // again or alter the list being walked.
    tasks.swap(betweenFrames_);
    for (auto& task : tasks) {
      task();
    }
  }
}

void Runtime::RunBetweenFrames(std::function<void()> task) {
  if (!inFrame_) {
    task();
    return;
  }
  betweenFrames_.push_back(std::move(task));
}

void Runtime::RunFrames(int count, double step) {
  for (int i = 0; i < count; ++i) {
    Frame(step);
  }
}

void Runtime::NotifyFocus(bool hasFocus) {
  scenes_.persistentScene().NotifyFocus(hasFocus);
  scenes_.activeScene().NotifyFocus(hasFocus);
}

void Runtime::NotifyPause(bool paused) {
  scenes_.persistentScene().NotifyPause(paused);
  scenes_.activeScene().NotifyPause(paused);
}

}  // namespace engine
