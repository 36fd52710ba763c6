// Timed sequences as C++20 coroutines. Calling a sequence function runs its body at once, up to its first
// wait, before the call returns (initial suspend never); the component that starts it owns it afterwards.
// Every wait suspends, a wait of 0 seconds included: it resumes on a later frame, the first one whose clock
// has reached the wait's start plus its length.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/CoroutineFramePool.h"

namespace engine {

enum class WaitKind { None, GameSeconds, RealSeconds, Frame, Until, Child };

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitState {
    WaitKind kind = WaitKind::None;
    std::int64_t startFrame = 0;
    double until = 0.0;
    std::function<bool()> predicate;
  };

  struct promise_type {
    WaitState wait;
    Handle child;  // a nested sequence this one awaits; owned here

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    promise_type& operator=(const promise_type&) = delete;
    ~promise_type();

    // Frames come from the thread's recycled frames, not from a fresh heap block per sequence.
    static void* operator new(std::size_t size) { return CoroutineFramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { CoroutineFramePool::Release(frame, size); }

    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };

  Coroutine() = default;
  explicit Coroutine(Handle handle) : handle_(handle) {}
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept;
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine();

  bool Done() const { return !handle_ || handle_.done(); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting another sequence runs it as a child: the parent resumes once the child has finished.
  bool await_ready() const noexcept { return Done(); }
  void await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

  // Resumes the sequence if its wait is over (children first). Returns true when it has finished.
  static bool Step(Handle handle);
  static bool IsWaitOver(promise_type& promise);

 private:
  Handle handle_;
};

// Waits for seconds of game time.
struct WaitForSeconds {
  double seconds;
  explicit WaitForSeconds(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for seconds of real time, whatever the game time does.
struct WaitForSecondsRealtime {
  double seconds;
  explicit WaitForSecondsRealtime(double s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Waits for the next frame.
struct WaitForNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};

// Waits until the predicate holds, checked once per frame from the next frame on.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Coroutine::Handle handle) noexcept;
  void await_resume() const noexcept {}
};

}  // namespace engine
