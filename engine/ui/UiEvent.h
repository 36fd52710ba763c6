// A list of callbacks that a widget invokes (a button's click, a toggle's or slider's change).
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Listeners run in the order they were added. A listener may add or remove listeners (itself included)
// while the event runs: one added first runs on the next invocation, one removed is not called again.
template <class... Args>
class UiEvent {
 public:
  using ListenerId = unsigned;
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener listener) {
    const ListenerId id = nextId_++;
    listeners_.push_back(Entry{id, std::make_shared<const Listener>(std::move(listener))});
    return id;
  }

  void RemoveListener(ListenerId id) {
    for (Entry& e : listeners_) {
      if (e.id == id) {
        e.call.reset();
      }
    }
    Compact();
  }

  void RemoveAllListeners() {
    for (Entry& e : listeners_) {
      e.call.reset();
    }
    Compact();
  }

  std::size_t listenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.call != nullptr; }));
  }

  void Invoke(Args... args) {
    ++invoking_;
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      // A local owner keeps the callable alive if it removes itself or the list grows while it runs.
      std::shared_ptr<const Listener> call = listeners_[i].call;
      if (call && *call) {
        (*call)(args...);
      }
    }
    --invoking_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<const Listener> call;
  };

  void Compact() {
    if (invoking_ > 0) {
      return;
    }
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.call; }),
                     listeners_.end());
  }

  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  int invoking_ = 0;
};

}  // namespace engine
