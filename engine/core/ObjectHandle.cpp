// Slot table behind checked object handles.
#include "engine/core/ObjectHandle.h"

namespace engine {

// Resolves handles made of a slot index and a generation, so that a handle to a destroyed object
// gives null even after its slot is reused. Slots and free list are thread-local, so a handle has
// meaning only on the thread that registered its object.
GameObject* ObjectHandle::Get() const {
  if (generation_ == 0) {
    return nullptr;
  }
  return ObjectRegistry::Resolve(index_, generation_);
}

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
  static thread_local std::vector<Slot> slots;
  return slots;
}

std::vector<std::uint32_t>& ObjectRegistry::FreeList() {
  static thread_local std::vector<std::uint32_t> free;
  return free;
}

ObjectHandle ObjectRegistry::Register(GameObject* object) {
  auto& slots = Slots();
  auto& free = FreeList();
  std::uint32_t index = 0;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots.size());
    slots.push_back(Slot{});
  }
  slots[index].object = object;
  return ObjectHandle(index, slots[index].generation);
}

void ObjectRegistry::Unregister(ObjectHandle handle) {
  auto& slots = Slots();
  // A stale or repeated call stops here; otherwise the index would enter the free list twice and
  // two objects would share a slot.
  if (handle.generation_ == 0 || handle.index_ >= slots.size() || slots[handle.index_].generation != handle.generation_) {
    return;
  }
  Slot& slot = slots[handle.index_];
  slot.object = nullptr;
  // A slot at generation 3 moves to 4, so older handles carrying 3 no longer match.
  ++slot.generation;
  // Wrapping round skips 0, which marks an empty handle.
  if (slot.generation == 0) {
    slot.generation = 1;
  }
  FreeList().push_back(handle.index_);
}

GameObject* ObjectRegistry::Resolve(std::uint32_t index, std::uint32_t generation) {
  auto& slots = Slots();
  if (index >= slots.size() || slots[index].generation != generation) {
    return nullptr;
  }
  return slots[index].object;
}

}  // namespace engine
