// The per-thread free lists of coroutine frames.
#include "engine/core/CoroutineFramePool.h"

#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BM_POOL_POISONING 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BM_POOL_POISONING 1
#endif
#ifdef BM_POOL_POISONING
#include <sanitizer/asan_interface.h>
#endif

namespace engine {
namespace {

struct FreeFrame {
  FreeFrame* next;
};

// A frame on a free list is poisoned past its link under the address sanitizer, so a sequence used after
// its end is still caught although its memory is not given back to the heap.
void Poison(FreeFrame* frame, std::size_t bytes) {
#ifdef BM_POOL_POISONING
  ASAN_POISON_MEMORY_REGION(reinterpret_cast<char*>(frame) + sizeof(FreeFrame), bytes - sizeof(FreeFrame));
#else
  (void)frame;
  (void)bytes;
#endif
}

void Unpoison(FreeFrame* frame, std::size_t bytes) {
#ifdef BM_POOL_POISONING
  ASAN_UNPOISON_MEMORY_REGION(frame, bytes);
#else
  (void)frame;
  (void)bytes;
#endif
}

constexpr std::size_t ClassBytes(std::size_t index) { return (index + 1) * CoroutineFramePool::kGranule; }

struct FreeLists {
  FreeFrame* heads[CoroutineFramePool::kClasses] = {};
  ~FreeLists();
};

thread_local FreeLists lists;
// Set once the thread's lists are gone (the thread is ending): frames finished later go straight back to
// the heap. Trivially destructible, so it stays readable to the very end of the thread.
thread_local bool listsGone = false;

FreeLists::~FreeLists() {
  listsGone = true;
  for (std::size_t i = 0; i < CoroutineFramePool::kClasses; ++i) {
    while (FreeFrame* frame = heads[i]) {
      Unpoison(frame, ClassBytes(i));
      heads[i] = frame->next;
      ::operator delete(frame);
    }
  }
}

// The class of a frame of `size` bytes, or kClasses when it is too big to recycle.
std::size_t ClassOf(std::size_t size) {
  const std::size_t index = size == 0 ? 0 : (size - 1) / CoroutineFramePool::kGranule;
  return index < CoroutineFramePool::kClasses ? index : CoroutineFramePool::kClasses;
}

}  // namespace

void* CoroutineFramePool::Allocate(std::size_t size) {
  const std::size_t index = ClassOf(size);
  if (index == kClasses || listsGone) {
    return ::operator new(size);
  }
  if (FreeFrame* frame = lists.heads[index]) {
    Unpoison(frame, ClassBytes(index));
    lists.heads[index] = frame->next;
    return frame;
  }
  return ::operator new(ClassBytes(index));
}

void CoroutineFramePool::Release(void* frame, std::size_t size) noexcept {
  const std::size_t index = ClassOf(size);
  if (index == kClasses || listsGone) {
    ::operator delete(frame);
    return;
  }
  auto* free = static_cast<FreeFrame*>(frame);
  free->next = lists.heads[index];
  lists.heads[index] = free;
  Poison(free, ClassBytes(index));
}

std::size_t CoroutineFramePool::FreeFrameCount() {
  if (listsGone) {
    return 0;
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < kClasses; ++i) {
    for (FreeFrame* frame = lists.heads[i]; frame != nullptr;) {
      count += 1;
      // The link sits before the poisoned part, so it can be read on the list.
      frame = frame->next;
    }
  }
  return count;
}

}  // namespace engine
