// A scene object: name, tag, active flag, transform (its first component), components and identity.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/SnapshotRegistry.h"

namespace engine {

class Component;
class Scene;
class Transform;

class GameObject {
 public:
  // The tag of an object nobody has tagged.
  static constexpr std::string_view kUntagged = "Untagged";

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Unique for the process.
  int GetInstanceID() const { return instanceId_; }
  ObjectHandle handle() const { return handle_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active: kept up to date on every change of a flag or a parent.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }
  bool IsMarkedForDestroy() const { return markedForDestroy_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Children through the transform hierarchy, so templates here need not see Transform.
  std::size_t ChildCount() const;
  GameObject& ChildObject(std::size_t index) const;
  GameObject* ParentObject() const;

  // Called by Transform::SetParent: runs activation hooks when re-parenting changed the hierarchy state.
  void OnHierarchyActivityMayHaveChanged(bool wasActiveInHierarchy);

 private:
  friend class Scene;
  friend class Snapshot;
  GameObject(Scene& scene, std::string name);
  Component& AttachComponent(std::unique_ptr<Component> component);
  // Recomputes the cached hierarchy activity of this object and, when it changed, of its descendants.
  void RefreshHierarchyActivity();

  std::string name_;
  std::string tag_{kUntagged};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool markedForDestroy_ = false;
  bool inBuildList_ = false;  // listed among the scene's objects whose creation steps wait for the build
  int snapshotPins_ = 0;      // snapshots that hold this object
  int instanceId_ = 0;
  std::uint64_t order_ = 0;  // place among the scene's objects, which run their steps in this order
  ObjectHandle handle_;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  // Every kind of component that copies its state is known to snapshots from its first use; a kind that
  // cannot be copied is named by the snapshot that meets it.
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
    static const SnapshotRegistry::Copier* const copier = SnapshotRegistry::Register<T>();
    component->copier_ = copier;
  }
  T& ref = *component;
  // `&T::Update` names the class that declares the step T runs: a class that only inherits the base's is
  // left out of the frame passes from the start (the base steps would find that out on their first call).
  if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
    component->updates_ = false;
  }
  if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
    component->lateUpdates_ = false;
  }
  AttachComponent(std::move(component));
  return ref;
}

// Component 0 is always the transform, which is no other kind of component: a search for another kind
// starts after it.
template <class T>
constexpr std::size_t FirstSlotThatMayBe() {
  return std::is_base_of_v<T, Transform> ? 0 : 1;
}

template <class T>
T* GameObject::GetComponent() const {
  for (std::size_t i = FirstSlotThatMayBe<T>(); i < components_.size(); ++i) {
    if (auto* typed = dynamic_cast<T*>(components_[i].get())) {
      return typed;
    }
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (std::size_t i = FirstSlotThatMayBe<T>(); i < components_.size(); ++i) {
    if (auto* typed = dynamic_cast<T*>(components_[i].get())) {
      out.push_back(typed);
    }
  }
}


template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) {
    return nullptr;
  }
  if (T* own = GetComponent<T>()) {
    return own;
  }
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    if (T* found = ChildObject(i).GetComponentInChildren<T>(includeInactive)) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) {
    return;
  }
  GetComponents<T>(out);
  for (std::size_t i = 0; i < ChildCount(); ++i) {
    ChildObject(i).GetComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o != nullptr; o = o->ParentObject()) {
    if (T* found = o->GetComponent<T>()) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace engine

#include "engine/scene/Transform.h"
