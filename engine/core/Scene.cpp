// Scene object lifetimes: creation steps, start steps, frame passes and end-of-frame destruction.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, bool active) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  ref.activeSelf_ = active;
  objects_.push_back(std::move(object));
  stepListsStale_ = true;
  if (parent != nullptr) {
    // Attach before any hook can run, so the object never counts as a root.
    parent->children_.push_back(ref.transform_);
    ref.transform_->parent_ = parent;
  }
  ref.activeInHierarchy_ = active && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (building()) {
    builtObjects_.push_back(ref.handle());
    ref.inBuildList_ = true;
  }
  return ref;
}

GameObject& Scene::Instantiate(const Prefab& prefab, std::string_view name, Transform* parent) {
  BeginBuild();
  GameObject& object = CreateGameObject(name.empty() ? prefab.name : std::string(name), parent, prefab.active);
  if (!prefab.tag.empty()) {
    object.SetTag(prefab.tag);
  }
  object.transform().SetLocalPosition(prefab.position);
  object.transform().SetLocalRotation(prefab.rotation);
  object.transform().SetLocalScale(prefab.scale);
  if (prefab.build) {
    prefab.build(object);
  }
  EndBuild();
  return object;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_) {
    if (o->CompareTag(tag) && !o->markedForDestroy_ && o->activeInHierarchy()) {
      found.push_back(o.get());
    }
  }
  return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->CompareTag(tag) && !o->markedForDestroy_ && o->activeInHierarchy()) {
      return o.get();
    }
  }
  return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name() == name && o->activeInHierarchy()) {
      return o.get();
    }
  }
  return nullptr;
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) {
    return;
  }
  // Creation steps may build further objects; those run their own steps at once (no build is open).
  std::vector<ObjectHandle> built;
  built.swap(builtObjects_);
  for (const ObjectHandle& h : built) {
    if (GameObject* object = h.Get()) {
      object->inBuildList_ = false;
    }
  }
  for (const ObjectHandle& h : built) {
    GameObject* object = h.Get();
    if (object != nullptr && !object->markedForDestroy_ && object->activeInHierarchy()) {
      ActivateComponents(*object);
    }
  }
}

void Scene::OnComponentAttached(Component& component) {
  stepListsStale_ = true;
  GameObject& object = component.gameObject();
  if (building()) {
    if (!object.inBuildList_) {
      builtObjects_.push_back(object.handle());
      object.inBuildList_ = true;
    }
    return;
  }
  if (object.activeInHierarchy()) {
    component.awoken_ = true;
    component.Awake();
    if (component.enabled_ && object.activeInHierarchy()) {
      component.OnEnable();
    }
    startsPending_ = true;
  }
}

void Scene::ActivateComponents(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!object.activeInHierarchy()) {
      return;  // a creation step switched its own object off
    }
    Component& c = *object.components_[i];
    if (!c.awoken_) {
      if (building()) {
        continue;
      }
      c.awoken_ = true;
      c.Awake();
      if (c.enabled_ && object.activeInHierarchy()) {
        c.OnEnable();
      }
    } else if (c.enabled_) {
      c.OnEnable();
    }
    if (!c.started_) {
      startsPending_ = true;
    }
  }
}

void Scene::DeactivateComponents(GameObject& object) {
  CoroutineScheduler* scheduler = Runtime::Exists() ? &Runtime::Current().coroutines() : nullptr;
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (!c.awoken_) {
      continue;
    }
    if (c.enabled_) {
      c.OnDisable();
    }
    if (scheduler != nullptr) {
      scheduler->StopAll(&c);
    }
  }
}

void Scene::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_->children_) {
    CollectSubtree(child->gameObject(), out);
  }
}

void Scene::OnActiveChanged(GameObject& object, bool nowActiveInHierarchy) {
  // The subtree goes on the shared scratch list, past what outer calls (hooks that switch other objects)
  // still hold, and is read by index since nested calls may grow the list.
  const std::size_t first = scratch_.size();
  CollectSubtree(object, scratch_);
  const std::size_t end = scratch_.size();
  for (std::size_t i = first; i < end; ++i) {
    GameObject* o = scratch_[i];
    // Only objects whose own flags let the change through are affected.
    if (o != &object && !o->activeSelf_) {
      continue;
    }
    if (nowActiveInHierarchy) {
      if (o->activeInHierarchy()) {
        if (building()) {
          builtObjects_.push_back(o->handle());
          o->inBuildList_ = true;
        } else {
          ActivateComponents(*o);
        }
      }
    } else if (!o->activeInHierarchy()) {
      DeactivateComponents(*o);
    }
  }
  scratch_.resize(first);
}

void Scene::RunStarts() {
  if (!startsPending_) {
    return;
  }
  startsPending_ = false;
  // Sizes are re-read: objects made by a start step start in this same pass.
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].get();
    if (object->markedForDestroy_) {
      continue;
    }
    for (std::size_t j = 0; j < object->components_.size(); ++j) {
      if (!object->activeInHierarchy()) {
        break;  // its activation marks the starts pending again
      }
      Component& c = *object->components_[j];
      if (!c.awoken_ || c.started_) {
        continue;
      }
      if (!c.enabled_) {
        continue;
      }
      c.started_ = true;
      c.Start();
    }
  }
}

void Scene::RefreshStepLists() {
  stepListsStale_ = false;
  updaters_.clear();
  lateUpdaters_.clear();
  for (const auto& o : objects_) {
    for (std::size_t j = 1; j < o->components_.size(); ++j) {  // component 0 is the transform
      Component* c = o->components_[j].get();
      if (c->updates_) {
        updaters_.push_back(StepEntry{o.get(), c});
      }
      if (c->lateUpdates_) {
        lateUpdaters_.push_back(StepEntry{o.get(), c});
      }
    }
  }
}

// The lists hold the components in object creation order, then component order, as made at the start of
// the pass: objects and components added meanwhile have not started, so they would not step anyway.
// Destruction waits for the end of the frame, so every entry stays alive through the pass.
void Scene::RunUpdates() {
  if (stepListsStale_) {
    RefreshStepLists();
  }
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    const StepEntry entry = updaters_[i];
    Component& c = *entry.component;
    if (c.updates_ && c.enabled_ && c.started_ && entry.object->activeInHierarchy()) {
      c.Update();
    }
  }
}

void Scene::RunLateUpdates() {
  if (stepListsStale_) {
    RefreshStepLists();
  }
  for (std::size_t i = 0; i < lateUpdaters_.size(); ++i) {
    const StepEntry entry = lateUpdaters_[i];
    Component& c = *entry.component;
    if (c.lateUpdates_ && c.enabled_ && c.started_ && entry.object->activeInHierarchy()) {
      c.LateUpdate();
    }
  }
}

void Scene::NotifyFocus(bool hasFocus) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].get();
    for (std::size_t j = 1; j < object->components_.size(); ++j) {
      Component& c = *object->components_[j];
      if (c.awoken_ && c.enabled_ && object->activeInHierarchy()) {
        c.OnApplicationFocus(hasFocus);
      }
    }
  }
}

void Scene::NotifyPause(bool paused) {
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    GameObject* object = objects_[i].get();
    for (std::size_t j = 1; j < object->components_.size(); ++j) {
      Component& c = *object->components_[j];
      if (c.awoken_ && c.enabled_ && object->activeInHierarchy()) {
        c.OnApplicationPause(paused);
      }
    }
  }
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back(DelayedDestroy{object.handle(), Time::timeAsDouble() + delaySeconds});
    return;
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->markedForDestroy_ = true;
  }
  destroysPending_ = true;
}

void Scene::RunDestroyHooks(GameObject& object) {
  CoroutineScheduler* scheduler = Runtime::Exists() ? &Runtime::Current().coroutines() : nullptr;
  InvokeQueue* invokes = Runtime::Exists() ? &Runtime::Current().invokes() : nullptr;
  const bool active = object.activeInHierarchy();
  for (auto& c : object.components_) {
    if (c->awoken_ && c->enabled_ && active) {
      c->OnDisable();
    }
  }
  for (auto& c : object.components_) {
    if (c->awoken_) {
      c->OnDestroy();
    }
    if (scheduler != nullptr) {
      scheduler->StopAll(c.get());
    }
    if (invokes != nullptr) {
      invokes->CancelAll(c.get());
    }
  }
}

void Scene::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    const double now = Time::timeAsDouble() + 1e-9;
    std::vector<ObjectHandle> due;
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [&](const DelayedDestroy& d) {
                                            if (d.object.Get() == nullptr) {
                                              return true;
                                            }
                                            if (d.due <= now) {
                                              due.push_back(d.object);
                                              return true;
                                            }
                                            return false;
                                          }),
                           delayedDestroys_.end());
    for (const ObjectHandle& h : due) {
      if (GameObject* o = h.Get()) {
        Destroy(*o);
      }
    }
  }
  // Destroy hooks may mark further objects; repeat until nothing is marked.
  while (destroysPending_) {
    destroysPending_ = false;
    std::vector<GameObject*> marked;
    for (const auto& o : objects_) {
      if (o->markedForDestroy_) {
        marked.push_back(o.get());
      }
    }
    for (GameObject* o : marked) {
      RunDestroyHooks(*o);
    }
    for (GameObject* o : marked) {
      o->transform_->DetachFromParent();
    }
    stepListsStale_ = true;
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return o->markedForDestroy_; }),
                   objects_.end());
  }
}

void Scene::DestroyAll() {
  for (const auto& o : objects_) {
    o->markedForDestroy_ = true;
  }
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    RunDestroyHooks(*objects_[i]);
  }
  // Objects made by destroy hooks are dropped with the rest.
  std::vector<std::unique_ptr<GameObject>> doomed;
  doomed.swap(objects_);
  stepListsStale_ = true;
  updaters_.clear();
  lateUpdaters_.clear();
  for (auto& o : doomed) {
    o->transform_->parent_ = nullptr;
    o->transform_->children_.clear();
  }
  doomed.clear();
  delayedDestroys_.clear();
  builtObjects_.clear();
  buildDepth_ = 0;
}

void Scene::MoveRootTo(GameObject& root, Scene& target) {
  if (&target == this) {
    return;
  }
  if (root.transform_->parent_ != nullptr) {
    root.transform_->SetParent(nullptr, true);
  }
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (it == objects_.end()) {
      continue;
    }
    o->scene_ = &target;
    target.objects_.push_back(std::move(*it));
    objects_.erase(it);
    stepListsStale_ = true;
    target.stepListsStale_ = true;
  }
  target.startsPending_ = target.startsPending_ || startsPending_;
}

}  // namespace engine
