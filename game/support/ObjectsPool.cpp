// Pool keys, first-in first-out reuse and the creation of pooled objects.
#include "game/support/ObjectsPool.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

namespace game {

ObjectsPool::Lists& ObjectsPool::pool() {
  static thread_local Lists lists;
  return lists;
}

// The returned view points into a buffer that the next KeyOf call on this thread overwrites; use
// it at once or copy it, as GenerateTemplateInstancesName does. A template named "Arrow" with
// identity 42 gives "Arrow42(Pool)".
std::string_view ObjectsPool::KeyOf(const engine::Prefab& templateObject) {
  static thread_local std::string buffer;
  buffer.assign(templateObject.name);
  char digits[16];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof(digits), templateObject.GetInstanceID());
  (void)ec;  // an int always fits in 16 characters
  buffer.append(digits, end);
  buffer.append(instancesOptionalNameEnding);
  return buffer;
}

std::string ObjectsPool::GenerateTemplateInstancesName(const engine::Prefab& templateObject) {
  return std::string(KeyOf(templateObject));
}

void ObjectsPool::PreLoadInstances(const engine::Prefab& templateObject, int number, engine::Transform* parent) {
  const bool hasParent = parent != nullptr;
  for (int i = 0; i < number; ++i) {
    engine::GameObject& object = Instantiate(templateObject);
    if (hasParent) {
      object.transform().SetParent(parent, true);
    }
    // Filing works by name, and Instantiate has just given the object its template's key, so it
    // lands in the list GetInstance searches.
    AddInstance(object);
  }
}

engine::GameObject& ObjectsPool::GetInstance(const engine::Prefab& templateObject, engine::Transform* parent) {
  engine::GameObject* object = GetInstanceFromPool(templateObject);
  if (object == nullptr) {
    object = &Instantiate(templateObject);
  }
  object->SetActive(true);
  if (parent != nullptr) {
    object->transform().SetParent(parent, true);
  }
  return *object;
}

void ObjectsPool::AddInstance(engine::GameObject& object) {
  object.SetActive(false);
  Lists& lists = pool();
  // The transparent hash allows a lookup by view; a key string is stored only when the first
  // object of that name is filed.
  auto it = lists.find(std::string_view(object.name()));
  if (it == lists.end()) {
    it = lists.emplace(object.name(), std::vector<engine::ObjectHandle>{}).first;
  }
  it->second.push_back(object.handle());
}

void ObjectsPool::Clear() {
  pool().clear();
}

// Counts without removing anything: entries of destroyed objects stay in the list until
// GetInstanceFromPool reaches them.
std::size_t ObjectsPool::PooledCount(std::string_view key) {
  const Lists& lists = pool();
  const auto it = lists.find(key);
  if (it == lists.end()) {
    return 0;
  }
  std::size_t alive = 0;
  for (const engine::ObjectHandle& handle : it->second) {
    const engine::GameObject* object = handle.Get();
    // The conditional covers the whole && expression, so an entry adds 1 only when its object
    // exists and is not marked for destruction.
    alive += object != nullptr && !object->IsMarkedForDestroy() ? 1 : 0;
  }
  return alive;
}

engine::GameObject* ObjectsPool::GetInstanceFromPool(const engine::Prefab& templateObject) {
  Lists& lists = pool();
  const auto it = lists.find(KeyOf(templateObject));
  if (it == lists.end()) {
    return nullptr;
  }
  std::vector<engine::ObjectHandle>& list = it->second;
  // Entries whose object is gone are dropped on the way to the first living one.
  while (!list.empty()) {
    engine::GameObject* object = list.front().Get();
    // The entry leaves the list before its object is checked, so dead entries vanish and a
    // returned object is no longer filed. Erasing at the front keeps first-in first-out order but
    // shifts the remaining handles.
    list.erase(list.begin());
    if (object != nullptr && !object->IsMarkedForDestroy()) {
      return object;
    }
  }
  // The emptied list stays in the map under its key, ready for the next AddInstance.
  return nullptr;
}

engine::GameObject& ObjectsPool::Instantiate(const engine::Prefab& templateObject) {
  // The key becomes the object's name. Renaming the object later would make AddInstance file it
  // where this template's requests do not look.
  return engine::Object::Instantiate(templateObject, KeyOf(templateObject));
}

}  // namespace game
