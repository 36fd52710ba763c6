// The sorted list of stepping components: removal leaves a hole until the end of the next run, so a step
// that switches components off never shifts the list under the run.
#include "engine/core/StepList.h"

#include <algorithm>
#include <cassert>

namespace engine {

std::size_t StepList::LowerBound(Key key) const {
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& entry, Key k) { return entry.key < k; });
  return static_cast<std::size_t>(it - entries_.begin());
}

void StepList::Insert(Key key, Component* component) {
  // Components mostly start in run order, so the common case appends.
  if (entries_.empty() || entries_.back().key < key) {
    entries_.push_back(Entry{key, component});
    return;
  }
  const std::size_t at = LowerBound(key);
  if (at < entries_.size() && entries_[at].key == key) {
    assert(entries_[at].component == nullptr && "listed twice");
    entries_[at].component = component;  // back in its old place
    --removed_;
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), Entry{key, component});
  ++moves_;
}

void StepList::Remove(Key key) {
  const std::size_t at = LowerBound(key);
  if (at == entries_.size() || entries_[at].key != key || entries_[at].component == nullptr) {
    assert(false && "not listed");
    return;
  }
  entries_[at].component = nullptr;
  ++removed_;
  if (!running_ && removed_ > entries_.size() / 2) {
    Compact();
  }
}

void StepList::Reserve(std::size_t count) {
  if (count > entries_.capacity()) {
    entries_.reserve(std::max(count, 2 * entries_.capacity()));
  }
}

void StepList::Clear() {
  entries_.clear();
  removed_ = 0;
  ++moves_;
}

void StepList::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& entry) { return entry.component == nullptr; }),
                 entries_.end());
  removed_ = 0;
  ++moves_;
}

void StepList::Run(Key limit, void (*step)(Component&)) {
  assert(!running_ && "runs do not nest");
  running_ = true;
  std::size_t i = 0;
  while (i < entries_.size() && entries_[i].key < limit) {
    const Entry entry = entries_[i];
    if (entry.component == nullptr) {
      ++i;
      continue;
    }
    const std::uint64_t moves = moves_;
    step(*entry.component);
    if (moves_ == moves) {
      ++i;
    } else {
      // Insertions moved the list: carry on after the key just run.
      const auto it = std::upper_bound(entries_.begin(), entries_.end(), entry.key,
                                       [](Key k, const Entry& e) { return k < e.key; });
      i = static_cast<std::size_t>(it - entries_.begin());
    }
  }
  running_ = false;
  if (removed_ > 0) {
    Compact();
  }
}

}  // namespace engine
