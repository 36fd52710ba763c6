// What a snapshot knows how to copy: the state of each kind of component, and the state kept outside the
// scenes (clocks, the random generator, the statics of the game).
#pragma once

#include <any>
#include <functional>
#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

class SnapshotRegistry {
 public:
  // Copies of one kind of component: a detached holder of the state (on its own, or made in room a
  // snapshot keeps: `size` bytes aligned to `align`), and the state put back on the live one.
  struct Copier {
    std::unique_ptr<Component> (*clone)(const Component& from);
    void (*assign)(Component& to, const Component& from);
    Component* (*construct)(void* at, const Component& from);
    std::size_t size;
    std::size_t align;
  };

  // Every kind of component a snapshot may meet is registered here (GameObject::AddComponent does it for
  // each kind that can be copied; a snapshot refuses a scene holding a kind it does not know, naming it).
  // Its copy operations copy every field that play can change; pointers to objects of the same scenes stay
  // valid, as a snapshot is put back on the very objects it was taken from. A kind whose plain copy would be
  // wrong (a place in a registry, a handle owned elsewhere) says how to copy it in its own copy operations.
  // Returns the kind's copier, which stays where it is for the rest of the process.
  template <class T>
  static const Copier* Register() {
    static_assert(std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "a component kept by snapshots copies its state");
    static_assert(alignof(T) <= alignof(std::max_align_t), "a snapshot's room is aligned for ordinary types only");
    return Add(typeid(T), Copier{[](const Component& from) -> std::unique_ptr<Component> {
                                   return std::make_unique<T>(static_cast<const T&>(from));
                                 },
                                 [](Component& to, const Component& from) {
                                   static_cast<T&>(to) = static_cast<const T&>(from);
                                 },
                                 [](void* at, const Component& from) -> Component* {
                                   return ::new (at) T(static_cast<const T&>(from));
                                 },
                                 sizeof(T), alignof(T)});
  }
  static const Copier* Find(const std::type_info& type);

  // State outside the scenes, saved with every snapshot and put back with it, in registration order.
  struct Statics {
    std::string name;
    std::function<std::any()> save;
    std::function<void(const std::any&)> restore;
  };
  static void AddStatics(Statics statics);
  // The statics registered so far, in registration order; the list handed out does not change.
  static std::shared_ptr<const std::vector<Statics>> AllStatics();
  static void ForEachStatics(const std::function<void(const Statics&)>& visit);

  // A readable name of a kind of component, for the problems a snapshot reports.
  static std::string NameOf(const std::type_info& type);

 private:
  static const Copier* Add(std::type_index type, Copier copier);
};

}  // namespace engine
