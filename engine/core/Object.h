// Scene-wide object operations in one place: instantiate, destroy, keep across loads, find.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Object {
 public:
  // A copy of the template in the parent's scene (or the active scene), named as the caller says.
  static GameObject& Instantiate(const Prefab& prefab, std::string_view name = {}, Transform* parent = nullptr);
  static GameObject& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                 std::string_view name = {});
  // Takes effect at the end of the frame, or after `delaySeconds` of game time.
  static void Destroy(GameObject* object, float delaySeconds = 0.0f);
  static void DontDestroyOnLoad(GameObject& object);

  // Active objects of both the active and the persistent scene, in creation order (persistent first).
  static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
  static GameObject* FindWithTag(std::string_view tag);
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);
};

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  SceneManager& scenes = SceneManager::Get();
  if (T* found = scenes.activeScene().FindObjectOfType<T>(includeInactive)) {
    return found;
  }
  return scenes.persistentScene().FindObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  SceneManager& scenes = SceneManager::Get();
  scenes.persistentScene().FindObjectsOfType<T>(out, includeInactive);
  scenes.activeScene().FindObjectsOfType<T>(out, includeInactive);
  return out;
}

}  // namespace engine
