// Delayed calls of a named operation ("call UpdateVisuals in 0.05 s"), kept apart from timed sequences.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class InvokeQueue {
 public:
  InvokeQueue();
  void Add(Component* owner, std::string_view name, double delaySeconds, std::function<void()> call);
  void Cancel(const Component* owner, std::string_view name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, std::string_view name) const;
  std::size_t size() const { return entries_.size(); }

  // Runs every call that is due, in the order it became due (ties: the order they were queued).
  void RunDue();
  void Clear() { entries_.clear(); }

  class Image;
  void Save(Image& image) const;
  void Load(const Image& image);

 private:
  struct Entry {
    Component* owner = nullptr;
    const std::string* name = nullptr;  // stored once per thread
    double due = 0.0;
    std::int64_t queuedFrame = 0;
    std::uint64_t sequence = 0;
    std::function<void()> call;
    bool cancelled = false;
  };
  static constexpr std::size_t kReservedCalls = 16;
  std::vector<Entry> entries_;
  std::vector<Entry> due_;
  std::uint64_t nextSequence_ = 0;

 public:
  // The waiting calls at one moment between frames. A call holds its owner and what it captured, which a
  // snapshot restored in place finds where they were.
  class Image {
   private:
    friend class InvokeQueue;
    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
  };
};

}  // namespace engine
