// Scene object lifetimes: creation steps, start steps, frame passes and end-of-frame destruction.
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
  DestroyAll();
  *alive_ = false;
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, bool active) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  ref.activeSelf_ = active;
  ref.order_ = nextOrder_++;
  objects_.push_back(std::move(object));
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

void Scene::OnTaggedChanged(GameObject& object) {
  // A newly tagged object that is the latest in the scene order keeps the list in order at its end (an
  // object tagged as it is made always is).
  const bool tagged = !object.CompareTag(GameObject::kUntagged);
  if (tagged && !taggedStale_ && !object.markedForDestroy_ && object.scene_ == this &&
      (tagged_.empty() || tagged_.back()->order_ < object.order_)) {
    tagged_.push_back(&object);
    return;
  }
  taggedStale_ = true;
}

const std::vector<GameObject*>& Scene::Tagged() const {
  if (taggedStale_) {
    taggedStale_ = false;
    tagged_.clear();
    for (const auto& o : objects_) {
      if (!o->CompareTag(GameObject::kUntagged)) {
        tagged_.push_back(o.get());
      }
    }
  }
  return tagged_;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  const auto consider = [&](GameObject* o) {
    if (o->CompareTag(tag) && !o->markedForDestroy_ && o->activeInHierarchy()) {
      found.push_back(o);
    }
  };
  if (tag == GameObject::kUntagged) {
    for (const auto& o : objects_) {
      consider(o.get());
    }
  } else {
    for (GameObject* o : Tagged()) {
      consider(o);
    }
  }
  return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  const auto matches = [&](const GameObject* o) {
    return o->CompareTag(tag) && !o->markedForDestroy_ && o->activeInHierarchy();
  };
  if (tag == GameObject::kUntagged) {
    for (const auto& o : objects_) {
      if (matches(o.get())) {
        return o.get();
      }
    }
    return nullptr;
  }
  for (GameObject* o : Tagged()) {
    if (matches(o)) {
      return o;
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
  GameObject& object = component.gameObject();
  // Every component may come to step: the lists get room for it now (while the scene is built), not when
  // it first starts or switches on in play.
  ++attachedComponents_;
  updaters_.Reserve(attachedComponents_);
  lateUpdaters_.Reserve(attachedComponents_);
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
          // Listed once: an object made in this build and switched on in it wakes once.
          if (!o->inBuildList_) {
            builtObjects_.push_back(o->handle());
            o->inBuildList_ = true;
          }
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
      SyncSteps(c);
      c.Start();
    }
  }
}

void Scene::SyncSteps(Component& component) {
  const GameObject& object = *component.gameObject_;
  if (component.slot_ == 0 || (releasing_ && object.markedForDestroy_)) {
    return;  // the transform has no steps; an object being freed is no longer listed
  }
  const bool steps = component.started_ && component.enabled_ && object.activeInHierarchy_;
  const StepList::Key key = StepList::MakeKey(object.order_, component.slot_);
  if ((steps && component.updates_) != component.inUpdaters_) {
    component.inUpdaters_ = !component.inUpdaters_;
    component.inUpdaters_ ? updaters_.Insert(key, &component) : updaters_.Remove(key);
  }
  if ((steps && component.lateUpdates_) != component.inLateUpdaters_) {
    component.inLateUpdaters_ = !component.inLateUpdaters_;
    component.inLateUpdaters_ ? lateUpdaters_.Insert(key, &component) : lateUpdaters_.Remove(key);
  }
}

void Scene::SyncSteps(GameObject& object) {
  for (std::size_t j = 1; j < object.components_.size(); ++j) {
    SyncSteps(*object.components_[j]);
  }
}

void Scene::Unlist(GameObject& object) {
  for (std::size_t j = 1; j < object.components_.size(); ++j) {
    Component& c = *object.components_[j];
    const StepList::Key key = StepList::MakeKey(object.order_, c.slot_);
    if (c.inUpdaters_) {
      c.inUpdaters_ = false;
      updaters_.Remove(key);
    }
    if (c.inLateUpdaters_) {
      c.inLateUpdaters_ = false;
      lateUpdaters_.Remove(key);
    }
  }
}

// Each pass runs the components that step when their turn comes, in object creation order, then component
// order. Objects that join the scene during the pass wait for the next one (their components have not
// started anyway). Destruction waits for the end of the frame, so every listed component stays alive.
void Scene::RunUpdates() {
  updaters_.Run(StepList::MakeKey(nextOrder_, 0), [](Component& c) { c.Update(); });
}

void Scene::RunLateUpdates() {
  lateUpdaters_.Run(StepList::MakeKey(nextOrder_, 0), [](Component& c) { c.LateUpdate(); });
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
      Unlist(*o);
    }
    std::erase_if(tagged_, [](const GameObject* o) { return o->markedForDestroy_; });
    releasing_ = true;
    // An object a held snapshot still names leaves play but is kept aside, so the snapshot can let go of
    // it (or bring it back) later; the rest go at once.
    for (auto& o : objects_) {
      if (o->markedForDestroy_ && o->snapshotPins_ > 0) {
        limboObjects_.push_back(std::move(o));
      }
    }
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<GameObject>& o) { return !o || o->markedForDestroy_; }),
                   objects_.end());
    releasing_ = false;
  }
}

void Scene::DestroyAll() {
  // What snapshots held goes with the rest; a snapshot of these objects is of no use any more.
  *alive_ = false;
  alive_ = std::make_shared<bool>(true);
  limboComponents_.clear();
  limboObjects_.clear();
  for (const auto& o : objects_) {
    o->markedForDestroy_ = true;
  }
  for (std::size_t i = 0; i < objects_.size(); ++i) {
    RunDestroyHooks(*objects_[i]);
  }
  // Objects made by destroy hooks are dropped with the rest.
  std::vector<std::unique_ptr<GameObject>> doomed;
  doomed.swap(objects_);
  tagged_.clear();
  taggedStale_ = false;
  updaters_.Clear();
  lateUpdaters_.Clear();
  for (auto& o : doomed) {
    o->markedForDestroy_ = true;  // objects made by destroy hooks too
    o->transform_->watcher_ = nullptr;
    o->transform_->parent_ = nullptr;
    o->transform_->children_.clear();
    for (auto& c : o->components_) {
      c->inUpdaters_ = false;
      c->inLateUpdaters_ = false;
    }
  }
  releasing_ = true;
  doomed.clear();
  releasing_ = false;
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
  // Each object of this scene that leaves is taken out of its place (found by its pointer alone, without
  // visiting the objects in between) and joins the target in subtree order; the places left empty then
  // close up in one pass.
  target.startsPending_ = target.startsPending_ || startsPending_;
  std::vector<GameObject*> moving;
  for (GameObject* o : subtree) {
    const auto it = std::find_if(objects_.begin(), objects_.end(),
                                 [o](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
    if (it == objects_.end()) {
      continue;
    }
    Unlist(*o);
    o->scene_ = &target;
    o->order_ = target.nextOrder_++;
    target.objects_.push_back(std::move(*it));
    target.SyncSteps(*o);
    if (!o->CompareTag(GameObject::kUntagged)) {
      target.OnTaggedChanged(*o);
    }
    moving.push_back(o);
  }
  if (moving.empty()) {
    return;
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p == nullptr; });
  std::erase_if(tagged_, [&moving](const GameObject* o) {
    return std::find(moving.begin(), moving.end(), o) != moving.end();
  });
}

}  // namespace engine
