// The components of one scene that take a per-frame step of one kind, kept in run order (object creation
// order, then component order) and holding only those that step now, so a frame costs what runs in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class StepList {
 public:
  // Orders components: the object's place among its scene's objects, then the component's place on it.
  using Key = std::uint64_t;
  static constexpr int kSlotBits = 24;
  static constexpr Key MakeKey(std::uint64_t objectOrder, std::uint32_t slot) {
    return (objectOrder << kSlotBits) | slot;
  }

  // `key` must not be listed already.
  void Insert(Key key, Component* component);
  // `key` must be listed.
  void Remove(Key key);
  void Clear();
  std::size_t size() const { return entries_.size() - removed_; }
  // Makes room for `count` entries (growing by doubling), so that components starting later in play are
  // listed without an allocation.
  void Reserve(std::size_t count);

  // Calls `step` on every listed component with a key below `limit`, in key order. A step may insert or
  // remove components: those removed before their turn are skipped, those inserted after the running one
  // are reached in this same run (as a flag test on a list made at the start of the run would find them).
  void Run(Key limit, void (*step)(Component&));

 private:
  struct Entry {
    Key key;
    Component* component;  // null once removed; the entry goes at the end of the next run
  };
  std::size_t LowerBound(Key key) const;
  void Compact();

  std::vector<Entry> entries_;
  std::size_t removed_ = 0;
  std::uint64_t moves_ = 0;  // counts insertions, which shift the entries after them
  bool running_ = false;
};

}  // namespace engine
