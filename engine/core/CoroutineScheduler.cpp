// Sequence ownership and per-frame resumption.
#include "engine/core/CoroutineScheduler.h"

#include <algorithm>

namespace engine {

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
  std::vector<Coroutine::Handle> dead;
  for (const Entry& e : entries_) {
    if (finished(e)) {
      dead.push_back(e.handle);
    }
  }
  if (dead.empty()) {
    return;
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), finished), entries_.end());
  // Destroying a frame runs its locals' destructors, which may stop other sequences: do it after the erase.
  for (Coroutine::Handle h : dead) {
    h.destroy();
  }
}

void CoroutineScheduler::Clear() {
  for (Entry& e : entries_) {
    e.stopped = true;
  }
  if (!ticking_) {
    Sweep();
  }
}

}  // namespace engine
