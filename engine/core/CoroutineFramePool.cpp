// The per-thread free lists of coroutine frames.
#include "engine/core/CoroutineFramePool.h"

#include <cstdint>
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

// Before every frame: what a snapshot needs to keep it and copy it.
struct alignas(16) Header {
  std::uint32_t magic;
  std::uint32_t pins;
  std::uint32_t bytes;
  bool released;
};
static_assert(sizeof(Header) == 16);
constexpr std::uint32_t kMagic = 0x5345'5146u;

Header* HeaderOf(const void* frame) {
  return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(frame)) - sizeof(Header));
}

// The class of a frame of `size` bytes, or kClasses when it is too big to recycle.
std::size_t ClassOf(std::size_t size) {
  const std::size_t index = size == 0 ? 0 : (size - 1) / CoroutineFramePool::kGranule;
  return index < CoroutineFramePool::kClasses ? index : CoroutineFramePool::kClasses;
}

}  // namespace

namespace {

void* Block(std::size_t total) {
  const std::size_t index = ClassOf(total);
  if (index == CoroutineFramePool::kClasses || listsGone) {
    return ::operator new(total);
  }
  if (FreeFrame* frame = lists.heads[index]) {
    Unpoison(frame, ClassBytes(index));
    lists.heads[index] = frame->next;
    return frame;
  }
  return ::operator new(ClassBytes(index));
}

void FreeBlock(void* block, std::size_t total) noexcept {
  const std::size_t index = ClassOf(total);
  if (index == CoroutineFramePool::kClasses || listsGone) {
    ::operator delete(block);
    return;
  }
  auto* free = static_cast<FreeFrame*>(block);
  free->next = lists.heads[index];
  lists.heads[index] = free;
  Poison(free, ClassBytes(index));
}

}  // namespace

void* CoroutineFramePool::Allocate(std::size_t size) {
  void* block = Block(size + sizeof(Header));
  auto* header = new (block) Header{kMagic, 0, static_cast<std::uint32_t>(size), false};
  return header + 1;
}

void CoroutineFramePool::Release(void* frame, std::size_t size) noexcept {
  Header* header = HeaderOf(frame);
  if (header->pins > 0) {
    header->released = true;  // kept for the snapshots that hold it
    return;
  }
  header->magic = 0;
  FreeBlock(header, size + sizeof(Header));
}

bool CoroutineFramePool::Pin(void* frame) {
  Header* header = HeaderOf(frame);
  if (header->magic != kMagic) {
    return false;
  }
  ++header->pins;
  return true;
}

void CoroutineFramePool::Unpin(void* frame) noexcept {
  Header* header = HeaderOf(frame);
  if (--header->pins == 0 && header->released) {
    header->magic = 0;
    FreeBlock(header, header->bytes + sizeof(Header));
  }
}

std::size_t CoroutineFramePool::Bytes(const void* frame) {
  return HeaderOf(frame)->bytes;
}

void CoroutineFramePool::Revive(void* frame) {
  HeaderOf(frame)->released = false;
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
