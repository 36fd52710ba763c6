// Scene-wide object operations.
#include "engine/core/Object.h"

namespace engine {

// Forwards object operations to the scene they concern: that of the parent or object when one is
// given, otherwise the active scene. Tag searches ask the persistent scene before the active one,
// so objects kept across loads come first.
GameObject& Object::Instantiate(const Prefab& prefab, std::string_view name, Transform* parent) {
  Scene& scene = parent != nullptr ? parent->gameObject().scene() : SceneManager::Get().activeScene();
  return scene.Instantiate(prefab, name, parent);
}

GameObject& Object::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                std::string_view name) {
  // Position and rotation are set on a copy, so the caller's template keeps its own.
  Prefab placed = prefab;
  placed.position = position;
  placed.rotation = rotation;
  return SceneManager::Get().activeScene().Instantiate(placed, name);
}

void Object::Destroy(GameObject* object, float delaySeconds) {
  // A null object is ignored, so callers need not check first.
  if (object != nullptr) {
    object->scene().Destroy(*object, delaySeconds);
  }
}

void Object::DontDestroyOnLoad(GameObject& object) { SceneManager::Get().DontDestroyOnLoad(object); }

std::vector<GameObject*> Object::FindGameObjectsWithTag(std::string_view tag) {
  SceneManager& scenes = SceneManager::Get();
  std::vector<GameObject*> found = scenes.persistentScene().FindGameObjectsWithTag(tag);
  std::vector<GameObject*> active = scenes.activeScene().FindGameObjectsWithTag(tag);
  found.insert(found.end(), active.begin(), active.end());
  return found;
}

GameObject* Object::FindWithTag(std::string_view tag) {
  SceneManager& scenes = SceneManager::Get();
  // The active scene is searched only when the persistent one has no match.
  if (GameObject* o = scenes.persistentScene().FindWithTag(tag)) {
    return o;
  }
  return scenes.activeScene().FindWithTag(tag);
}

}  // namespace engine
