// Sequence ownership and per-frame resumption.
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>
#include <cstring>

namespace engine {

CoroutineScheduler::CoroutineScheduler() {
  // Room for the sequences of a busy turn, so that the first turns of a level do not grow the lists.
  entries_.reserve(kReservedSequences);
  dead_.reserve(kReservedSequences);
}

CoroutineScheduler::~CoroutineScheduler() { Clear(); }

CoroutineId CoroutineScheduler::Add(Component* owner, Coroutine coroutine) {
  if (coroutine.Done()) {
    return 0;
  }
  const CoroutineId id = nextId_++;
  entries_.push_back(Entry{coroutine.Release(), owner, id, false});
  return id;
}

void CoroutineScheduler::Stop(CoroutineId id) {
  for (Entry& e : entries_) {
    if (e.id == id) {
      e.stopped = true;
    }
  }
  if (!ticking_) {
    Sweep();
  }
}

void CoroutineScheduler::StopAll(const Component* owner) {
  bool any = false;
  for (Entry& e : entries_) {
    if (e.owner == owner && !e.stopped) {
      e.stopped = true;
      any = true;
    }
  }
  if (any && !ticking_) {
    Sweep();
  }
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) {
    return e.id == id && !e.stopped && !e.handle.done();
  });
}

std::size_t CoroutineScheduler::CountFor(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const Entry& e) {
    return e.owner == owner && !e.stopped && !e.handle.done();
  }));
}

std::size_t CoroutineScheduler::size() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped && !e.handle.done(); }));
}

void CoroutineScheduler::Tick() {
  ticking_ = true;
  // Sequences started during this pass are not resumed by it: their first wait began this frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copy what we need: resuming may append entries and move the vector.
    const Coroutine::Handle handle = entries_[i].handle;
    if (entries_[i].stopped || handle.done()) {
      continue;
    }
    Coroutine::Step(handle);
  }
  ticking_ = false;
  Sweep();
}

void CoroutineScheduler::Sweep() {
  auto finished = [](const Entry& e) { return e.stopped || e.handle.done(); };
  // Destroying a frame runs its locals' destructors, which may stop other sequences and sweep again: a
  // nested sweep works on the part of the list past what this one holds, and reads it by index.
  const std::size_t first = dead_.size();
  for (const Entry& e : entries_) {
    if (finished(e)) {
      dead_.push_back(e.handle);
    }
  }
  const std::size_t end = dead_.size();
  if (end == first) {
    return;
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
  // The frames go after the erase, so a nested sweep never sees them again.
  for (std::size_t i = first; i < end; ++i) {
    dead_[i].destroy();
  }
  dead_.resize(first);
}

void CoroutineScheduler::Clear() {
  for (Entry& e : entries_) {
    e.stopped = true;
  }
  if (!ticking_) {
    Sweep();
  }
}

void CoroutineScheduler::Image::Drop() {
  for (const Entry& e : entries_) {
    CoroutineFramePool::Unpin(e.handle.address());
  }
  entries_.clear();
  bytes_.clear();
}

bool CoroutineScheduler::Save(Image& image, std::string& problem) const {
  image.Drop();
  for (const Entry& e : entries_) {
    if (e.stopped || e.handle.done()) {
      continue;
    }
    const Coroutine::WaitState& wait = e.handle.promise().wait;
    if (wait.kind == WaitKind::Until || wait.kind == WaitKind::Child) {
      problem = "a timed sequence waits on a condition or a nested sequence, which a snapshot cannot copy";
      image.Drop();
      return false;
    }
    if (!CoroutineFramePool::Pin(e.handle.address())) {
      problem = "a timed sequence's frame did not come from the frame pool";
      image.Drop();
      return false;
    }
    image.entries_.push_back(e);
    const std::size_t bytes = CoroutineFramePool::Bytes(e.handle.address());
    const auto* frame = static_cast<const unsigned char*>(e.handle.address());
    image.bytes_.insert(image.bytes_.end(), frame, frame + bytes);
  }
  image.nextId_ = nextId_;
  return true;
}

void CoroutineScheduler::Load(const Image& image) {
  for (Entry& e : entries_) {
    const bool kept = std::any_of(image.entries_.begin(), image.entries_.end(),
                                  [&e](const Entry& saved) { return saved.handle == e.handle; });
    if (!kept) {
      e.stopped = true;
    }
  }
  Sweep();
  // What is left is in the image: the frames are written back over themselves, or over the kept frame of a
  // sequence that has ended since.
  std::size_t offset = 0;
  for (const Entry& saved : image.entries_) {
    void* frame = saved.handle.address();
    const std::size_t bytes = CoroutineFramePool::Bytes(frame);
    std::memcpy(frame, image.bytes_.data() + offset, bytes);
    offset += bytes;
    CoroutineFramePool::Revive(frame);
  }
  entries_.assign(image.entries_.begin(), image.entries_.end());
  nextId_ = image.nextId_;
}

}  // namespace engine
