// Scene loading.
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// Switches between scenes by build index while a second, persistent scene stays across loads.
// LoadScene checks the index and then loads at once or, inside a frame, parks it in pending_ for
// PerformPendingLoad. Both ways end in DoLoad, which fills a fresh scene through the builder
// before the old one is destroyed, so a failed build costs nothing.
SceneManager::SceneManager()
    : active_(std::make_unique<Scene>(-1, "Empty")), persistent_(std::make_unique<Scene>(-2, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() { UnloadAll(); }

SceneManager& SceneManager::Get() { return Runtime::Current().scenes(); }

void SceneManager::Configure(int sceneCount, Builder builder) {
  sceneCount_ = sceneCount;
  builder_ = std::move(builder);
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount_ + beyondList_) {
    Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list (" +
               std::to_string(sceneCount_) + " scenes)");
    return false;
  }
  if (Runtime::Exists() && Runtime::Current().inFrame()) {
    // A second request before the pending load runs overwrites the first, so the last index wins.
    // True here means accepted, not yet built.
    pending_ = buildIndex;
    return true;
  }
  DoLoad(buildIndex);
  return true;
}

void SceneManager::PerformPendingLoad() {
  if (!pending_) {
    return;
  }
  const int index = *pending_;
  // Cleared before DoLoad, so a request parked while the new scene is being set up is not wiped
  // out.
  pending_.reset();
  DoLoad(index);
}

void SceneManager::DoLoad(int buildIndex) {
  auto fresh = std::make_unique<Scene>(buildIndex, "Scene " + std::to_string(buildIndex));
  fresh->BeginBuild();
  const bool built = builder_ ? builder_(buildIndex, *fresh) : true;
  if (!built) {
    Log::Error("Scene " + std::to_string(buildIndex) + " could not be built; the current scene stays");
    fresh->DestroyAll();
    return;
  }
  // The old scene goes first, with every sequence on it; the new one then runs its creation steps.
  active_->DestroyAll();
  active_ = std::move(fresh);
  active_->EndBuild();
  ++loadsCompleted_;
  if (onLoaded_) {
    onLoaded_(*active_);
  }
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
  Scene& from = object.scene();
  from.MoveRootTo(object, *persistent_);
}

void SceneManager::UnloadAll() {
  if (active_) {
    active_->DestroyAll();
  }
  if (persistent_) {
    persistent_->DestroyAll();
  }
}

}  // namespace engine
