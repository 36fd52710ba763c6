// Loads scenes by index through the game's scene builder; keeps the persistent scene across loads.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class SceneManager {
 public:
  // Fills an empty scene for a build index; false when it cannot (the error is already logged).
  using Builder = std::function<bool(int buildIndex, Scene& scene)>;

  SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  static SceneManager& Get();  // the current runtime's

  void Configure(int sceneCount, Builder builder);
  // Scenes past the build list that the builder can still fill (a level played from outside the game's
  // own list): indices sceneCount .. sceneCount + count - 1 load, but sceneCountInBuildSettings leaves
  // them out.
  void SetScenesBeyondList(int count) { beyondList_ = count; }
  int sceneCountInBuildSettings() const { return sceneCount_; }
  int GetActiveSceneIndex() const { return active_->buildIndex(); }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }

  // Inside a frame the load happens at the end of the frame; outside one, at once. A builder failure
  // keeps the current scene. Returns false for an index outside the build list.
  bool LoadScene(int buildIndex);
  bool HasPendingLoad() const { return pending_.has_value(); }
  void PerformPendingLoad();
  std::uint64_t loadsCompleted() const { return loadsCompleted_; }

  // Observers run after a scene has been built and its creation steps have run.
  void SetOnSceneLoaded(std::function<void(Scene&)> callback) { onLoaded_ = std::move(callback); }

  // Moves a root object into the persistent scene so it survives later loads.
  void DontDestroyOnLoad(GameObject& object);

  void UnloadAll();

 private:
  friend class Snapshot;
  void DoLoad(int buildIndex);

  int sceneCount_ = 0;
  int beyondList_ = 0;
  Builder builder_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<int> pending_;
  std::uint64_t loadsCompleted_ = 0;
  std::function<void(Scene&)> onLoaded_;
};

}  // namespace engine
