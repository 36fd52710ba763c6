// Recycled memory for the frames of timed sequences, so starting a sequence in steady play allocates nothing.
#pragma once

#include <cstddef>

namespace engine {

// Frames are kept on free lists by size class (multiples of kGranule bytes) once their sequence is over,
// and handed to the next sequence of the same class. The lists belong to the thread: worlds on threads of
// their own never share them, and a frame finished on another thread than the one it began on simply joins
// that thread's lists. Frames larger than the biggest class go to the heap as usual. Each frame is preceded
// by a small header (its size and its pins), so the class sizes count it.
class CoroutineFramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled

  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;

  // A snapshot holds on to the frames of the sequences it saved: a pinned frame whose sequence ends is kept
  // (not recycled) until its last pin goes, so the snapshot can put the sequence back at the same address.
  // False when `frame` did not come from Allocate.
  static bool Pin(void* frame);
  static void Unpin(void* frame) noexcept;
  // The bytes asked for at allocation.
  static std::size_t Bytes(const void* frame);
  // A pinned frame whose sequence ended is in use again (a snapshot put its sequence back).
  static void Revive(void* frame);

  // Frames waiting on this thread's lists for reuse.
  static std::size_t FreeFrameCount();
};

}  // namespace engine
