// A position at rest held in memory: the whole mutable state of a runtime's scenes (every object and
// component, the waiting timed sequences and delayed calls, the clock, the random generator and every
// registered static), put back in place later without building anything again.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/InvokeQueue.h"
#include "engine/core/SnapshotRegistry.h"
#include "engine/core/StepList.h"

namespace engine {

class Component;
class GameObject;
class Runtime;
class Scene;

class Snapshot {
 public:
  Snapshot();
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;
  ~Snapshot();

  // Taken between frames. False (with the reason) when some part cannot be held: a component of a kind
  // SnapshotRegistry does not know, or a sequence it cannot copy. Taking again replaces what was held.
  bool Capture(Runtime& runtime, std::string& problem);
  // Puts the held state back on the same runtime between frames: objects and components made since are
  // taken out of play again (kept aside while another snapshot holds them). False (with the reason,
  // nothing changed) when the scenes are no longer those captured: another scene was loaded, or an object
  // or component of the snapshot was destroyed. A snapshot must not outlive its runtime.
  bool Restore(Runtime& runtime, std::string& problem);
  bool empty() const { return runtime_ == nullptr; }

 private:
  struct ObjectState {
    GameObject* object = nullptr;
    std::string name;
    std::string tag;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool markedForDestroy = false;
    bool inBuildList = false;
    // The object's components when captured: its stretch of the scene state's lists.
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  struct SceneState {
    SceneState() = default;
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;
    ~SceneState();
    Scene* scene = nullptr;
    std::shared_ptr<bool> alive;  // the scene's token: false once its objects are gone
    std::vector<ObjectState> objects;
    // Every held component, object after object, with its copy and how to copy it. The copies are made
    // in `room`, which a later capture of the same objects and components fills again in place.
    std::vector<Component*> live;
    std::vector<Component*> copies;
    std::vector<const SnapshotRegistry::Copier*> copiers;
    std::unique_ptr<std::max_align_t[]> room;
    std::size_t roomSize = 0;  // in max_align_t units
    struct Fields;
    std::unique_ptr<Fields> fields;
    void DropCopies();
  };
  bool CaptureScene(Scene& scene, SceneState& state, std::string& problem);
  static void Pin(SceneState& state, int by);
  // Whether every object and component of the snapshot is still there (in play or aside); `inPlace` says
  // whether they are all in play in their captured order, with nothing else in play.
  static bool CheckScene(const SceneState& state, bool& inPlace, std::string& problem);
  // Puts the captured objects and components back in the scene's lists in their captured order; what was
  // made since goes to the scene's limbo, where it waits for a snapshot that holds it.
  static void Rearrange(const SceneState& state);
  static void SweepLimbo(Scene& scene);
  static void RestoreScene(SceneState& state);

  Runtime* runtime_ = nullptr;
  SceneState persistent_;
  SceneState active_;
  CoroutineScheduler::Image coroutines_;
  InvokeQueue::Image invokes_;
  struct Clock {
    double deltaTime, unscaledDeltaTime, time, realtime;
    std::int64_t frameCount;
  } clock_{};
  std::uint32_t random_[4] = {};
  std::optional<int> pendingLoad_;
  std::uint64_t loadsCompleted_ = 0;
  std::vector<std::any> statics_;
};

}  // namespace engine
