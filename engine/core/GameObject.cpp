// Scene object identity, activation and component attachment.
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/InstanceIds.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : name_(std::move(name)), instanceId_(InstanceIds::Next()), scene_(&scene) {
  handle_ = ObjectRegistry::Register(this);
  components_.reserve(4);  // the transform and what most objects add to it, without regrowing
  static const SnapshotRegistry::Copier* const transformCopier = SnapshotRegistry::Register<Transform>();
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform->copier_ = transformCopier;
  transform_ = transform.get();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  ObjectRegistry::Unregister(handle_);
  // Children are owned by the scene, not by this object: cut the links both ways.
  for (Transform* child : transform_->children_) {
    child->parent_ = nullptr;
    child->NotifyMoved();
    child->gameObject().RefreshHierarchyActivity();
  }
  transform_->children_.clear();
  transform_->watcher_ = nullptr;  // going: its watcher must not hear of it any more
  transform_->DetachFromParent();
}

void GameObject::RefreshHierarchyActivity() {
  const Transform* parent = transform_->parent();
  const bool active = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
  if (active == activeInHierarchy_) {
    return;  // the descendants follow this object, so they are up to date too
  }
  activeInHierarchy_ = active;
  scene_->SyncSteps(*this);
  for (Transform* child : transform_->children_) {
    child->gameObject().RefreshHierarchyActivity();
  }
}

void GameObject::SetTag(std::string tag) {
  const bool wasTagged = tag_ != kUntagged;
  tag_ = std::move(tag);
  if (wasTagged != (tag_ != kUntagged)) {
    scene_->OnTaggedChanged(*this);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  OnHierarchyActivityMayHaveChanged(wasActive);
}

void GameObject::OnHierarchyActivityMayHaveChanged(bool wasActiveInHierarchy) {
  RefreshHierarchyActivity();
  const bool nowActive = activeInHierarchy();
  if (wasActiveInHierarchy != nowActive) {
    scene_->OnActiveChanged(*this, nowActive);
  }
}

std::size_t GameObject::ChildCount() const { return transform_->childCount(); }

GameObject& GameObject::ChildObject(std::size_t index) const { return transform_->GetChild(index)->gameObject(); }

GameObject* GameObject::ParentObject() const {
  return transform_->parent() != nullptr ? &transform_->parent()->gameObject() : nullptr;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  component->slot_ = static_cast<std::uint32_t>(components_.size());
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_->OnComponentAttached(ref);
  return ref;
}

}  // namespace engine
