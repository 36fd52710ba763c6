// Checked references (slot index + generation) for pointers that can outlive their object, such as a
// persistent manager holding a scene object: a handle to a destroyed object resolves to nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class ObjectHandle {
 public:
  ObjectHandle() = default;
  GameObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ObjectHandle&) const = default;

 private:
  friend class ObjectRegistry;
  ObjectHandle(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;  // 0 never names a live object
};

// A component of a checked object; valid exactly as long as its object is.
template <class T>
class ComponentHandle {
 public:
  ComponentHandle() = default;
  ComponentHandle(ObjectHandle object, T* component) : object_(object), component_(component) {}
  T* Get() const { return object_.Get() != nullptr ? component_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  ObjectHandle object_;
  T* component_ = nullptr;
};

class ObjectRegistry {
 public:
  static ObjectHandle Register(GameObject* object);
  static void Unregister(ObjectHandle handle);
  static GameObject* Resolve(std::uint32_t index, std::uint32_t generation);

 private:
  struct Slot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeList();
};

}  // namespace engine
