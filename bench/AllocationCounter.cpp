// Global operator new/delete that count allocations, so benchmarks and tests can report allocations per frame.
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Replaces the program's global operator new and delete with versions built on malloc and free
// that count each request. Plain and aligned forms both pass through Count, which raises a total
// for all threads and one for the calling thread, and reports to Caught while that thread is
// watching. Nothing on this path may itself use new, or it would enter Count again.
std::atomic<std::uint64_t> allocations{0};
thread_local std::uint64_t threadAllocations = 0;
thread_local bool watching = false;

void Count(std::size_t size) {
  // Relaxed order is enough: the number must be exact, but it orders no other memory.
  allocations.fetch_add(1, std::memory_order_relaxed);
  ++threadAllocations;
  if (watching) {
    bench::AllocationCounter::Caught(size);
  }
}

void* Allocate(std::size_t size) {
  Count(size);
  // malloc(0) may return null, which would look like a failure here, so one byte is requested
  // instead.
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count(size);
  // For example, 20 bytes at alignment 16 become (20 + 15) / 16 * 16 = 32.
  const auto align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size == 0 ? align : (size + align - 1) / align * align);
  if (void* p = std::aligned_alloc(align, rounded)) {
    return p;
  }
  throw std::bad_alloc();
}
}  // namespace

std::uint64_t bench::AllocationCounter::count() { return allocations.load(std::memory_order_relaxed); }

std::uint64_t bench::AllocationCounter::countOnThisThread() { return threadAllocations; }

void bench::AllocationCounter::SetWatching(bool on) { watching = on; }

// Kept out of line and observable, so a debugger can stop in it.
__attribute__((noinline)) void bench::AllocationCounter::Caught(std::size_t size) {
  // The volatile store gives the function an effect that the optimizer must keep.
  static volatile std::size_t lastSize = 0;
  lastSize = size;
  (void)lastSize;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// Memory from malloc and aligned_alloc is released by the same free, so all forms of delete can
// ignore size and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
