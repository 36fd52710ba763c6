// Recycled memory for the frames of timed sequences, so starting a sequence in steady play allocates nothing.
#pragma once

#include <cstddef>

namespace engine {

// Frames are kept on free lists by size class (multiples of kGranule bytes) once their sequence is over,
// and handed to the next sequence of the same class. The lists belong to the thread: worlds on threads of
// their own never share them, and a frame finished on another thread than the one it began on simply joins
// that thread's lists. Frames larger than the biggest class go to the heap as usual.
class CoroutineFramePool {
 public:
  static constexpr std::size_t kGranule = 64;
  static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled

  static void* Allocate(std::size_t size);
  static void Release(void* frame, std::size_t size) noexcept;

  // Frames waiting on this thread's lists for reuse.
  static std::size_t FreeFrameCount();
};

}  // namespace engine
