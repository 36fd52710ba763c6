// Delayed named calls.
#include "engine/core/InvokeQueue.h"

#include <algorithm>
#include <deque>

#include "engine/core/Time.h"

namespace engine {
namespace {
// The names of delayed calls are the few operation names written in the code: each is stored once per
// thread (the queue's entries point at it), so queuing a call copies no text onto the heap.
const std::string* StoredName(std::string_view name) {
  thread_local std::deque<std::string> names;  // a deque never moves what it holds
  for (const std::string& stored : names) {
    if (stored == name) {
      return &stored;
    }
  }
  return &names.emplace_back(name);
}
}  // namespace

InvokeQueue::InvokeQueue() {
  // Room for the calls of a busy turn, so that the first turns of a level do not grow the lists.
  entries_.reserve(kReservedCalls);
  due_.reserve(kReservedCalls);
}

void InvokeQueue::Add(Component* owner, std::string_view name, double delaySeconds, std::function<void()> call) {
  entries_.push_back(Entry{owner, StoredName(name), Time::timeAsDouble() + delaySeconds, Time::frameCount(),
                           nextSequence_++, std::move(call), false});
}

void InvokeQueue::Cancel(const Component* owner, std::string_view name) {
  for (Entry& e : entries_) {
    if (e.owner == owner && *e.name == name) {
      e.cancelled = true;
    }
  }
  for (Entry& e : due_) {
    if (e.owner == owner && *e.name == name) {
      e.cancelled = true;
    }
  }
}

void InvokeQueue::CancelAll(const Component* owner) {
  for (Entry& e : entries_) {
    if (e.owner == owner) {
      e.cancelled = true;
    }
  }
  for (Entry& e : due_) {
    if (e.owner == owner) {
      e.cancelled = true;
    }
  }
}

bool InvokeQueue::IsPending(const Component* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && *e.name == name && !e.cancelled; });
}

void InvokeQueue::RunDue() {
  constexpr double kClockTolerance = 1e-9;
  const double now = Time::timeAsDouble();
  const std::int64_t frame = Time::frameCount();
  due_.clear();
  for (Entry& e : entries_) {
    if (!e.cancelled && e.queuedFrame < frame && now + kClockTolerance >= e.due) {
      due_.push_back(std::move(e));
      e.cancelled = true;
    }
  }
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.cancelled; }),
                 entries_.end());
  // Sequence numbers are unique, so this order is total and a plain sort keeps ties in queuing order
  // (a stable sort would take a scratch buffer from the heap).
  std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
  });
  // A call may cancel a later one of this batch (its owner destroyed); the flag is checked before each call.
  for (std::size_t i = 0; i < due_.size(); ++i) {
    if (!due_[i].cancelled && due_[i].call) {
      auto call = std::move(due_[i].call);
      call();
    }
  }
  due_.clear();
}

void InvokeQueue::Save(Image& image) const {
  image.entries_.clear();
  for (const Entry& e : entries_) {
    if (!e.cancelled) {
      image.entries_.push_back(e);
    }
  }
  image.nextSequence_ = nextSequence_;
}

void InvokeQueue::Load(const Image& image) {
  entries_ = image.entries_;
  due_.clear();
  nextSequence_ = image.nextSequence_;
}

}  // namespace engine
