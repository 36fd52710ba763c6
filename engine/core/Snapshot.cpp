// Positions held in memory and put back in place.
#include "engine/core/Snapshot.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SnapshotRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

// Holds the state of the persistent and the active scene in memory and writes it back onto the
// very same live objects. Capture copies each component into a block of room, saves the sequences,
// delayed calls, clock, random state and statics, and pins what it holds so that SweepLimbo spares
// it. Restore first checks both scenes without changing them, then puts the object and component
// lists back in order, assigns the saved values and frees what no snapshot pins. The live pointers
// are usable only while the scene's alive token is true.
struct Snapshot::SceneState::Fields {
  int buildDepth = 0;
  std::vector<ObjectHandle> builtObjects;
  bool startsPending = false;
  std::vector<Scene::DelayedDestroy> delayedDestroys;
  bool destroysPending = false;
  std::vector<GameObject*> tagged;
  bool taggedStale = false;
  std::uint64_t nextOrder = 0;
  StepList updaters;
  StepList lateUpdaters;
  std::size_t attachedComponents = 0;
};

Snapshot::Snapshot() = default;

// Gives back the pins while the lists naming the pinned objects still exist. Without this the
// counts would never fall to zero and SweepLimbo would keep those objects for good.
Snapshot::~Snapshot() {
  Pin(persistent_, -1);
  Pin(active_, -1);
}

Snapshot::SceneState::~SceneState() { DropCopies(); }

// The copies were constructed inside room, so their destructors are called by hand and nothing is
// deleted. The room itself stays allocated for the next capture.
void Snapshot::SceneState::DropCopies() {
  for (Component* copy : copies) {
    copy->~Component();
  }
  copies.clear();
  live.clear();
  copiers.clear();
}

// Moves the pin count of each held object and component by +1 or -1. Counts add up across
// snapshots: an object held by two has 2, and dropping one snapshot leaves 1, which still protects
// it. Once the alive token is false the pointers may dangle, so they must not be followed.
void Snapshot::Pin(SceneState& state, int by) {
  if (!state.alive || !*state.alive) {
    return;
  }
  for (ObjectState& held : state.objects) {
    held.object->snapshotPins_ += by;
  }
  for (Component* component : state.live) {
    component->snapshotPins_ += by;
  }
}

namespace {

// Whether `live` holds exactly the components of `held` (a stretch of a snapshot's list), in order.
bool SameComponents(const Component* const* held, std::size_t count, const std::vector<std::unique_ptr<Component>>& live) {
  // Comparing the sizes first also keeps the index into live within range in the loop below.
  if (count != live.size()) {
    return false;
  }
  for (std::size_t c = 0; c < count; ++c) {
    if (held[c] != live[c].get()) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool Snapshot::CaptureScene(Scene& scene, SceneState& state, std::string& problem) {
  // The old pins are released first, while state still lists what the last capture pinned and
  // carries its token. Both are overwritten below.
  Pin(state, -1);
  state.alive = scene.alive_;
  // The copies of the last capture are refilled in place when they are copies of the same components.
  bool reuse = state.scene == &scene && state.objects.size() == scene.objects_.size() && !state.copies.empty() &&
               state.copies.size() == state.live.size();
  for (std::size_t i = 0; reuse && i < scene.objects_.size(); ++i) {
    const ObjectState& held = state.objects[i];
    // The test is on addresses and order, not on values: one added, removed or swapped component
    // makes the whole scene take the slow path.
    reuse = held.object == scene.objects_[i].get() &&
            SameComponents(state.live.data() + held.first, held.count, scene.objects_[i]->components_);
  }
  state.scene = &scene;
  state.objects.resize(scene.objects_.size());
  for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
    GameObject& object = *scene.objects_[i];
    ObjectState& held = state.objects[i];
    held.object = &object;
    held.name = object.name_;
    held.tag = object.tag_;
    held.activeSelf = object.activeSelf_;
    held.activeInHierarchy = object.activeInHierarchy_;
    held.markedForDestroy = object.markedForDestroy_;
    held.inBuildList = object.inBuildList_;
  }
  if (reuse) {
    // The first and count of each object are still right here, because the reuse test has just
    // compared those stretches with the scene.
    for (std::size_t c = 0; c < state.live.size(); ++c) {
      state.copiers[c]->assign(*state.copies[c], *state.live[c]);
    }
  } else {
    state.DropCopies();
    // First every component and how to copy it, and the room their copies take.
    std::size_t bytes = 0;
    // Sizes are added up before anything is constructed, so the room can be allocated once and no
    // copy ever has to move.
    for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
      GameObject& object = *scene.objects_[i];
      ObjectState& held = state.objects[i];
      held.first = static_cast<std::uint32_t>(state.live.size());
      held.count = static_cast<std::uint32_t>(object.components_.size());
      for (const std::unique_ptr<Component>& owned : object.components_) {
        Component& component = *owned;
        // The component's own copier spares a registry search, which takes a lock. The fallback
        // looks the kind up by its type.
        const SnapshotRegistry::Copier* copier =
            component.copier_ != nullptr ? component.copier_ : SnapshotRegistry::Find(typeid(component));
        if (copier == nullptr) {
          problem = "no snapshot state is registered for the component " + SnapshotRegistry::NameOf(typeid(component)) +
                    " of \"" + object.name_ + "\" (each kind of component registers its copy with SnapshotRegistry)";
          // Nothing of this scene is pinned at this point. Emptying the lists makes a later
          // Pin(state, -1) a no-op, so pins already given back are not taken away twice.
          state.DropCopies();
          state.scene = nullptr;
          state.objects.clear();
          return false;
        }
        // Rounds up to the next multiple of the alignment, then adds the size. With 20 bytes used,
        // an alignment of 8 and a size of 24, the copy starts at (20 + 7) / 8 * 8 = 24 and the
        // total becomes 48.
        bytes = (bytes + copier->align - 1) / copier->align * copier->align + copier->size;
        state.live.push_back(&component);
        state.copiers.push_back(copier);
      }
    }
    // Rounds up to whole units: were a unit 32 bytes, 100 bytes would take (100 + 31) / 32 = 4.
    const std::size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
    // The room only grows. Replacing it is possible here because DropCopies has already ended
    // every copy that lived in the old one.
    if (units > state.roomSize) {
      state.room = std::make_unique<std::max_align_t[]>(units);
      state.roomSize = units;
    }
    auto* at = reinterpret_cast<unsigned char*>(state.room.get());
    std::size_t offset = 0;
    for (std::size_t c = 0; c < state.live.size(); ++c) {
      const SnapshotRegistry::Copier& copier = *state.copiers[c];
      // Must be the same rounding as in the sizing pass, or the copies could run past the room.
      offset = (offset + copier.align - 1) / copier.align * copier.align;
      state.copies.push_back(copier.construct(at + offset, *state.live[c]));
      offset += copier.size;
    }
  }
  if (!state.fields) {
    state.fields = std::make_unique<SceneState::Fields>();
  }
  SceneState::Fields& f = *state.fields;
  f.buildDepth = scene.buildDepth_;
  f.builtObjects = scene.builtObjects_;
  f.startsPending = scene.startsPending_;
  f.delayedDestroys = scene.delayedDestroys_;
  f.destroysPending = scene.destroysPending_;
  f.tagged = scene.tagged_;
  f.taggedStale = scene.taggedStale_;
  f.nextOrder = scene.nextOrder_;
  f.updaters = scene.updaters_;
  f.lateUpdaters = scene.lateUpdaters_;
  f.attachedComponents = scene.attachedComponents_;
  // Pinned last, when the lists are final, so that the later release touches exactly the same
  // objects and components.
  Pin(state, 1);
  return true;
}

bool Snapshot::Capture(Runtime& runtime, std::string& problem) {
  // Cleared first and set again only at the very end, so a capture that fails halfway leaves an
  // empty snapshot that Restore refuses.
  runtime_ = nullptr;
  if (runtime.inFrame()) {
    problem = "a snapshot is taken between frames";
    return false;
  }
  SceneManager& scenes = runtime.scenes();
  if (!CaptureScene(scenes.persistentScene(), persistent_, problem) ||
      !CaptureScene(scenes.activeScene(), active_, problem) || !runtime.coroutines().Save(coroutines_, problem)) {
    return false;
  }
  runtime.invokes().Save(invokes_);
  clock_ = Clock{Time::deltaTime_, Time::unscaledDeltaTime_, Time::time_, Time::realtime_, Time::frameCount_};
  random_[0] = Random::x_;
  random_[1] = Random::y_;
  random_[2] = Random::z_;
  random_[3] = Random::w_;
  pendingLoad_ = scenes.pending_;
  loadsCompleted_ = scenes.loadsCompleted_;
  statics_.clear();
  for (const SnapshotRegistry::Statics& each : *SnapshotRegistry::AllStatics()) {
    // Saved in registration order, since Restore pairs values with their entries by index.
    statics_.push_back(each.save());
  }
  runtime_ = &runtime;
  return true;
}

// Only reads the scene. If A and B were captured and the scene now has A, B and C, the result is
// true with inPlace false: nothing is lost, but Rearrange has to take C out.
bool Snapshot::CheckScene(const SceneState& state, bool& inPlace, std::string& problem) {
  const Scene& scene = *state.scene;
  inPlace = scene.objects_.size() == state.objects.size();
  const auto present = [&scene](const GameObject* object) {
    return std::any_of(scene.objects_.begin(), scene.objects_.end(), [object](const auto& o) { return o.get() == object; }) ||
           std::any_of(scene.limboObjects_.begin(), scene.limboObjects_.end(),
                       [object](const auto& o) { return o.get() == object; });
  };
  for (std::size_t i = 0; i < state.objects.size(); ++i) {
    const ObjectState& held = state.objects[i];
    const bool objectInPlace = i < scene.objects_.size() && scene.objects_[i].get() == held.object;
    inPlace = inPlace && objectInPlace;
    // The search through both lists runs only for an object that is not at its captured index. It
    // also has to come before held.object is followed below, as a destroyed object must not be
    // read.
    if (!objectInPlace && !present(held.object)) {
      problem = "the object \"" + held.name + "\" of the snapshot has been destroyed since";
      return false;
    }
    const Component* const* components = state.live.data() + held.first;
    if (SameComponents(components, held.count, held.object->components_)) {
      continue;
    }
    inPlace = false;
    for (std::uint32_t k = 0; k < held.count; ++k) {
      const Component* component = components[k];
      const bool on = std::any_of(held.object->components_.begin(), held.object->components_.end(),
                                  [component](const auto& c) { return c.get() == component; });
      const bool aside = std::any_of(scene.limboComponents_.begin(), scene.limboComponents_.end(),
                                     [component](const auto& c) { return c.component.get() == component; });
      if (!on && !aside) {
        problem = "a component of the object \"" + held.name + "\" of the snapshot has been destroyed since";
        return false;
      }
    }
  }
  return true;
}

// Needs a CheckScene that returned true: the searches below use their result without testing for
// the end of the list.
void Snapshot::Rearrange(const SceneState& state) {
  Scene& scene = *state.scene;
  // Components first, while every captured object is still reachable.
  for (const ObjectState& held : state.objects) {
    auto& components = held.object->components_;
    Component* const* wantedList = state.live.data() + held.first;
    if (SameComponents(wantedList, held.count, components)) {
      continue;
    }
    // Everything goes to limbo first and the captured components are then picked out in order. If
    // A and B were captured, the object now has B and C, and A is in limbo, then limbo gets B and
    // C too, A and B move back, and C stays behind.
    for (auto& component : components) {
      scene.limboComponents_.push_back(Scene::LimboComponent{held.object, std::move(component)});
    }
    components.clear();
    for (std::uint32_t k = 0; k < held.count; ++k) {
      Component* wanted = wantedList[k];
      auto found = std::find_if(scene.limboComponents_.begin(), scene.limboComponents_.end(),
                                [wanted](const Scene::LimboComponent& c) { return c.component.get() == wanted; });
      components.push_back(std::move(found->component));
      scene.limboComponents_.erase(found);
    }
  }
  const bool sameObjects =
      scene.objects_.size() == state.objects.size() &&
      std::equal(state.objects.begin(), state.objects.end(), scene.objects_.begin(),
                 [](const ObjectState& held, const std::unique_ptr<GameObject>& o) { return held.object == o.get(); });
  if (sameObjects) {
    return;
  }
  // The same exchange for objects; those not captured remain in limbo with their components.
  for (auto& object : scene.objects_) {
    scene.limboObjects_.push_back(std::move(object));
  }
  scene.objects_.clear();
  for (const ObjectState& held : state.objects) {
    auto found = std::find_if(scene.limboObjects_.begin(), scene.limboObjects_.end(),
                              [&held](const std::unique_ptr<GameObject>& o) { return o.get() == held.object; });
    scene.objects_.push_back(std::move(*found));
    scene.limboObjects_.erase(found);
  }
  // An object taken out of play leaves the hierarchy on its own side only: the transforms in play are put
  // back as captured, and its own when a snapshot brings it in again.
  for (auto& object : scene.limboObjects_) {
    object->transform_->parent_ = nullptr;
    object->transform_->children_.clear();
    object->transform_->watcher_ = nullptr;
  }
}

// The limbo lists own their entries, so erasing one destroys it. Restore calls this after
// RestoreScene, when tagged_ holds the captured pointers again and no longer those of objects made
// since.
void Snapshot::SweepLimbo(Scene& scene) {
  auto& components = scene.limboComponents_;
  components.erase(std::remove_if(components.begin(), components.end(),
                                  [](const Scene::LimboComponent& c) { return c.component->snapshotPins_ == 0; }),
                   components.end());
  auto& objects = scene.limboObjects_;
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](const std::unique_ptr<GameObject>& o) { return o->snapshotPins_ == 0; }),
                objects.end());
}

void Snapshot::RestoreScene(SceneState& state) {
  Scene& scene = *state.scene;
  for (ObjectState& held : state.objects) {
    GameObject& object = *held.object;
    object.name_ = held.name;
    object.tag_ = held.tag;
    object.activeSelf_ = held.activeSelf;
    object.activeInHierarchy_ = held.activeInHierarchy;
    object.markedForDestroy_ = held.markedForDestroy;
    object.inBuildList_ = held.inBuildList;
  }
  for (std::size_t c = 0; c < state.live.size(); ++c) {
    // The reverse direction of the capture: from the held copy to the live component. The copies
    // are left intact, so the same snapshot can be put back again and again.
    state.copiers[c]->assign(*state.live[c], *state.copies[c]);
  }
  const SceneState::Fields& f = *state.fields;
  scene.buildDepth_ = f.buildDepth;
  scene.builtObjects_ = f.builtObjects;
  scene.startsPending_ = f.startsPending;
  scene.delayedDestroys_ = f.delayedDestroys;
  scene.destroysPending_ = f.destroysPending;
  scene.tagged_ = f.tagged;
  scene.taggedStale_ = f.taggedStale;
  scene.nextOrder_ = f.nextOrder;
  scene.updaters_ = f.updaters;
  scene.lateUpdaters_ = f.lateUpdaters;
  scene.attachedComponents_ = f.attachedComponents;
}

bool Snapshot::Restore(Runtime& runtime, std::string& problem) {
  // Also catches an empty snapshot, whose runtime_ is null; empty() then only chooses the message.
  if (runtime_ != &runtime) {
    problem = empty() ? "the snapshot holds nothing" : "the snapshot was taken of another runtime";
    return false;
  }
  if (runtime.inFrame()) {
    problem = "a snapshot is put back between frames";
    return false;
  }
  SceneManager& scenes = runtime.scenes();
  // A scene made where a gone one stood has the same address: the tokens tell them apart.
  if (!persistent_.alive || !*persistent_.alive || !active_.alive || !*active_.alive ||
      &scenes.persistentScene() != persistent_.scene || &scenes.activeScene() != active_.scene) {
    problem = "another scene has been loaded since the snapshot";
    return false;
  }
  // Mostly nothing was made or taken out since: then every object and component is where it was.
  bool persistentInPlace = false;
  bool activeInPlace = false;
  // Both scenes are checked before either is rearranged, so a problem in the active scene cannot
  // leave the persistent one half restored.
  if (!CheckScene(persistent_, persistentInPlace, problem) || !CheckScene(active_, activeInPlace, problem)) {
    return false;
  }
  if (!persistentInPlace) {
    Rearrange(persistent_);
  }
  if (!activeInPlace) {
    Rearrange(active_);
  }
  runtime.coroutines().Load(coroutines_);
  RestoreScene(persistent_);
  RestoreScene(active_);
  SweepLimbo(*persistent_.scene);
  SweepLimbo(*active_.scene);
  runtime.invokes().Load(invokes_);
  Time::deltaTime_ = clock_.deltaTime;
  Time::unscaledDeltaTime_ = clock_.unscaledDeltaTime;
  Time::time_ = clock_.time;
  Time::realtime_ = clock_.realtime;
  Time::frameCount_ = clock_.frameCount;
  Random::x_ = random_[0];
  Random::y_ = random_[1];
  Random::z_ = random_[2];
  Random::w_ = random_[3];
  // A load requested since the capture is forgotten, and one that was waiting then waits again.
  scenes.pending_ = pendingLoad_;
  scenes.loadsCompleted_ = loadsCompleted_;
  const auto statics = SnapshotRegistry::AllStatics();
  // AddStatics replaces an entry of the same name in its place and appends new ones, so an index
  // keeps its meaning. With 3 values saved and 4 entries registered now, indices 0 to 2 are
  // restored and the newcomer keeps its current state.
  for (std::size_t index = 0; index < statics->size() && index < statics_.size(); ++index) {
    (*statics)[index].restore(statics_[index]);
  }
  return true;
}

}  // namespace engine
