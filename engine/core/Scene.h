// One loaded scene: its objects in creation order and the per-frame passes over them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Prefab.h"
#include "engine/core/StepList.h"

namespace engine {

class Component;
class Transform;

class Scene {
 public:
  Scene(int buildIndex, std::string name);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }

  // A new object; with a parent it is placed at the parent's origin (local pose identity).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr, bool active = true);
  // A copy of the template, named `name` (the template's name when empty), at the template's pose
  // (relative to `parent` when given). Its creation steps run before this returns, if it is active.
  GameObject& Instantiate(const Prefab& prefab, std::string_view name = {}, Transform* parent = nullptr);

  // Active objects with the tag, in creation order. Inactive objects are never found.
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  GameObject* FindWithTag(std::string_view tag) const;
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // While a build is open, creation steps wait. Closing the outermost build runs them for every object
  // created or given components meanwhile that is then active in the hierarchy, in creation order.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }

  // Frame passes, called by the runtime.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void ProcessDestroys();
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);

  // Destruction takes effect at the end of the frame (or after `delaySeconds` of game time).
  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  // Runs the destroy hooks of every object and frees them (scene unload).
  void DestroyAll();

  // Moves a root object and its descendants into `target`.
  void MoveRootTo(GameObject& root, Scene& target);

  // Hooks used by GameObject.
  void OnComponentAttached(Component& component);
  // The object got its first tag, or lost its last one.
  void OnTaggedChanged(GameObject& object);
  void OnActiveChanged(GameObject& object, bool nowActiveInHierarchy);
  void MarkStartsPending() { startsPending_ = true; }
  // Lists or unlists the component (each component of the object) among those that step each frame: a
  // component steps once started while enabled on an object active in the hierarchy, unless its class
  // has no step of that kind. Called on every change of one of those.
  void SyncSteps(Component& component);
  void SyncSteps(GameObject& object);
  // How many components take a per-frame step now (after the end of the last pass).
  std::size_t SteppingCount() const { return updaters_.size(); }

 private:
  friend class Snapshot;
  void ActivateComponents(GameObject& object);

  void DeactivateComponents(GameObject& object);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out);
  void RunDestroyHooks(GameObject& object);

  int buildIndex_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  int buildDepth_ = 0;
  std::vector<ObjectHandle> builtObjects_;
  bool startsPending_ = false;
  struct DelayedDestroy {
    ObjectHandle object;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
  bool destroysPending_ = false;
  std::vector<GameObject*> scratch_;
  // The tagged objects, in scene order, so a search by tag need not visit every tile's parts. A change
  // that cannot keep the order by appending marks the list stale; the next search remakes it.
  const std::vector<GameObject*>& Tagged() const;
  mutable std::vector<GameObject*> tagged_;
  mutable bool taggedStale_ = false;
  // The order the next object to join the scene gets.
  std::uint64_t nextOrder_ = 0;
  bool releasing_ = false;  // freeing objects marked for destruction, which are unlisted already
  void Unlist(GameObject& object);
  StepList updaters_;
  StepList lateUpdaters_;
  std::size_t attachedComponents_ = 0;  // components ever attached here: the room the step lists keep
  // Snapshots of this scene: what a restore took out (objects and components made after the position it
  // put back), kept while a snapshot still holds them, and a token that goes false with the objects.
  std::vector<std::unique_ptr<GameObject>> limboObjects_;
  struct LimboComponent {
    GameObject* owner;
    std::unique_ptr<Component> component;
  };
  std::vector<LimboComponent> limboComponents_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!includeInactive && !o->activeInHierarchy()) {
      continue;
    }
    if (T* found = o->GetComponent<T>()) {
      return found;
    }
  }
  return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
  for (const auto& o : objects_) {
    if (!includeInactive && !o->activeInHierarchy()) {
      continue;
    }
    o->GetComponents<T>(out);
  }
}

}  // namespace engine
