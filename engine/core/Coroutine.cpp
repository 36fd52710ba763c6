// Coroutine promise, awaitables and the step rule shared by every owner of sequences.
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Absorbs the rounding of a clock built from many small steps, so that a one-second wait started at
// time 0 resumes on frame 60 of a 1/60 s clock and not on frame 61.
constexpr double kClockTolerance = 1e-9;
}  // namespace

// A child can own a child in turn, so destroying the outermost sequence frees the whole chain.
Coroutine::promise_type::~promise_type() {
  if (child) {
    child.destroy();
  }
}

// Rethrows to learn the exception's type, then logs it and lets it go no further. The sequence
// then counts as finished, so a waiting parent carries on as after a normal end.
void Coroutine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& ex) {
    Log::Error(std::string("A timed sequence stopped on an exception: ") + ex.what());
  } catch (...) {
    Log::Error("A timed sequence stopped on an unknown exception");
  }
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Coroutine::~Coroutine() {
  if (handle_) {
    handle_.destroy();
  }
}

// The child's frame moves from the awaited object into the parent's promise, where Step drives it
// and the parent's destructor frees it.
void Coroutine::await_suspend(Handle parent) noexcept {
  auto& promise = parent.promise();
  promise.wait = WaitState{WaitKind::Child, Time::frameCount(), 0.0, {}};
  promise.child = std::exchange(handle_, {});
}

bool Coroutine::IsWaitOver(promise_type& promise) {
  const WaitState& wait = promise.wait;
  // Holds a wait back until a later frame even if its time is already up: a wait of 0 seconds
  // begun on frame 10 resumes on frame 11.
  const bool laterFrame = Time::frameCount() > wait.startFrame;
  switch (wait.kind) {
    case WaitKind::None:
      return true;
    case WaitKind::GameSeconds:
      return laterFrame && Time::timeAsDouble() + kClockTolerance >= wait.until;
    case WaitKind::RealSeconds:
      return laterFrame && Time::realtimeAsDouble() + kClockTolerance >= wait.until;
    case WaitKind::Frame:
      return laterFrame;
    case WaitKind::Until:
      // An empty predicate counts as met, as calling it would throw.
      return laterFrame && (!wait.predicate || wait.predicate());
    case WaitKind::Child:
      // There is no frame check here, so the parent resumes in the same step in which its child
      // finishes.
      return !promise.child || Step(promise.child);
  }
  return true;
}

bool Coroutine::Step(Handle handle) {
  if (!handle || handle.done()) {
    return true;
  }
  auto& promise = handle.promise();
  if (!IsWaitOver(promise)) {
    return false;
  }
  // The finished child is freed before the resume, because the body may await another sequence and
  // store it in the same field.
  if (promise.child) {
    promise.child.destroy();
    promise.child = {};
  }
  // Cleared before the resume and not after, since the body stores its next wait while it runs.
  promise.wait = WaitState{};
  handle.resume();
  // A finished sequence stays suspended at its end, so its frame can still be asked here; freeing
  // it is up to the owner.
  return handle.done();
}

void WaitForSeconds::await_suspend(Coroutine::Handle handle) const noexcept {
  handle.promise().wait =
      Coroutine::WaitState{WaitKind::GameSeconds, Time::frameCount(), Time::timeAsDouble() + seconds, {}};
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle handle) const noexcept {
  handle.promise().wait =
      Coroutine::WaitState{WaitKind::RealSeconds, Time::frameCount(), Time::realtimeAsDouble() + seconds, {}};
}

void WaitForNextFrame::await_suspend(Coroutine::Handle handle) const noexcept {
  handle.promise().wait = Coroutine::WaitState{WaitKind::Frame, Time::frameCount(), 0.0, {}};
}

void WaitUntil::await_suspend(Coroutine::Handle handle) noexcept {
  // The predicate moves into the promise, where IsWaitOver calls it, and is dropped when Step
  // resets the wait.
  handle.promise().wait = Coroutine::WaitState{WaitKind::Until, Time::frameCount(), 0.0, std::move(predicate)};
}

}  // namespace engine
