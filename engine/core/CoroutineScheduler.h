// Owns every running timed sequence with the component that started it, and resumes them once per frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Coroutine.h"

namespace engine {

class Component;

using CoroutineId = std::uint64_t;

class CoroutineScheduler {
 public:
  CoroutineScheduler();
  CoroutineScheduler(const CoroutineScheduler&) = delete;
  CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;
  ~CoroutineScheduler();

  // Takes over a started sequence. A sequence that already finished in its first step is not kept (id 0).
  CoroutineId Add(Component* owner, Coroutine coroutine);
  void Stop(CoroutineId id);
  void StopAll(const Component* owner);
  bool IsRunning(CoroutineId id) const;
  std::size_t CountFor(const Component* owner) const;
  std::size_t size() const;

  // Resumes every sequence whose wait is over, in the order they were started.
  void Tick();
  void Clear();

 private:
  struct Entry {
    Coroutine::Handle handle;
    Component* owner = nullptr;
    CoroutineId id = 0;
    bool stopped = false;
  };
  void Sweep();

  static constexpr std::size_t kReservedSequences = 64;
  std::vector<Entry> entries_;
  std::vector<Coroutine::Handle> dead_;  // finished frames on their way out, kept for its capacity
  CoroutineId nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace engine
