// Owns every running timed sequence with the component that started it, and resumes them once per frame.
#pragma once

#include <cstdint>
#include <string>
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

 public:
  // The waiting sequences at one moment between frames, frame by frame: a sequence keeps only plain values
  // (numbers, pointers, handles) in its parameters and locals, so a copy of its frame's bytes is the whole
  // of where it stands. The image pins the frames it copied (see CoroutineFramePool) and belongs to the
  // scheduler's thread.
  class Image {
   public:
    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image() { Drop(); }
    void Drop();

   private:
    friend class CoroutineScheduler;
    std::vector<Entry> entries_;
    std::vector<unsigned char> bytes_;  // the frames of `entries_`, one after the other
    CoroutineId nextId_ = 1;
  };
  // False (with the reason) when a sequence cannot be copied: one that waits on a condition or on a nested
  // sequence.
  bool Save(Image& image, std::string& problem) const;
  // Every sequence not in the image ends (as if stopped); those in it are back where they stood.
  void Load(const Image& image);

 private:
  void Sweep();

  static constexpr std::size_t kReservedSequences = 64;
  std::vector<Entry> entries_;
  std::vector<Coroutine::Handle> dead_;  // finished frames on their way out, kept for its capacity
  CoroutineId nextId_ = 1;
  bool ticking_ = false;
};

}  // namespace engine
