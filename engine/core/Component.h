// Base of every behaviour attached to a scene object, with the hooks the scene calls and the owner's
// timed sequences and delayed calls.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Coroutine.h"
#include "engine/core/CoroutineScheduler.h"
#include "engine/core/SnapshotRegistry.h"

namespace engine {

class GameObject;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component();

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake, and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Creation step: when the object is first active (scene load, instantiation, first activation).
  virtual void Awake() {}
  // Once, before the first per-frame step, after every creation step of the same load.
  virtual void Start() {}
  // The frame passes skip a component whose class does not override these (the base ones record that).
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Takes over a sequence that has already run up to its first wait. Refused (and logged) while the
  // object is inactive, as nothing would ever resume it.
  CoroutineId StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineId id);
  void StopAllCoroutines();
  std::size_t RunningCoroutineCount() const;

  // Calls `call` after `delaySeconds` of game time, under a name that CancelInvoke and IsInvoking use.
  void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  template <class T>
  T* GetComponent() const;

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 protected:
  // For snapshots only (SnapshotRegistry): a copy is a detached holder of the state, and copying it back
  // onto the live component restores the state and the flags of its life, never its place (owner, slot).
  Component(const Component& other);
  Component& operator=(const Component& other);

 private:
  friend class GameObject;
  friend class Scene;
  friend class Snapshot;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool updates_ = true;
  bool lateUpdates_ = true;
  // Listed among the scene's components that take a per-frame (after-frame) step now.
  bool inUpdaters_ = false;
  bool inLateUpdaters_ = false;
  std::uint32_t slot_ = 0;  // place among the object's components (0 is the transform)
  int snapshotPins_ = 0;    // snapshots that hold this component
  // How snapshots copy this kind, known when it was added (else looked up by its type).
  const SnapshotRegistry::Copier* copier_ = nullptr;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

inline Transform& Component::transform() const { return gameObject_->transform(); }

inline Component::Component(const Component& other)
    : enabled_(other.enabled_),
      awoken_(other.awoken_),
      started_(other.started_),
      updates_(other.updates_),
      lateUpdates_(other.lateUpdates_),
      inUpdaters_(other.inUpdaters_),
      inLateUpdaters_(other.inLateUpdaters_) {}

inline Component& Component::operator=(const Component& other) {
  enabled_ = other.enabled_;
  awoken_ = other.awoken_;
  started_ = other.started_;
  updates_ = other.updates_;
  lateUpdates_ = other.lateUpdates_;
  inUpdaters_ = other.inUpdaters_;
  inLateUpdaters_ = other.inLateUpdaters_;
  return *this;
}
}  // namespace engine
