// Slots of a backend's voices behind never-reused ids (slot index + generation), so a stale id from a
// stopped voice can never reach the voice that took its slot.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

template <class T>
class VoiceTable {
 public:
  VoiceId Add(T value) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.used = true;
    slot.value = std::move(value);
    return (static_cast<VoiceId>(slot.generation) << 32) | index;
  }

  T* Find(VoiceId id) {
    const std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu);
    const std::uint32_t generation = static_cast<std::uint32_t>(id >> 32);
    if (index >= slots_.size() || !slots_[index].used || slots_[index].generation != generation) {
      return nullptr;
    }
    return &slots_[index].value;
  }
  const T* Find(VoiceId id) const { return const_cast<VoiceTable*>(this)->Find(id); }

  // The removed value, or nothing for an unknown id.
  bool Remove(VoiceId id, T& removed) {
    T* value = Find(id);
    if (value == nullptr) {
      return false;
    }
    const std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu);
    removed = std::move(*value);
    slots_[index].value = T{};
    slots_[index].used = false;
    ++slots_[index].generation;
    if (slots_[index].generation == 0) {
      slots_[index].generation = 1;  // generation 0 would let an id be 0
    }
    free_.push_back(index);
    return true;
  }

  std::size_t size() const { return slots_.size() - free_.size(); }

  // Calls f(id, value) for every live voice.
  template <class F>
  void ForEach(F&& f) const {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].used) {
        f((static_cast<VoiceId>(slots_[i].generation) << 32) | i, slots_[i].value);
      }
    }
  }

 private:
  struct Slot {
    std::uint32_t generation = 1;
    bool used = false;
    T value{};
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
