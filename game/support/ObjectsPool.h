// The process-wide pool of reusable scene objects, one first-in first-out list per template.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// A template's key is its name, its identity number in decimal and "(Pool)", with no separators, so two
// templates that share a name never share a list. Every object the pool creates carries its template's key
// as its name, and AddInstance files an object under its current name: the name is what brings it home.
//
// Lists hold checked handles, so an object destroyed while filed (its scene went away, or someone destroyed
// it) is skipped instead of being handed out. One pool per thread.
class ObjectsPool {
 public:
  static constexpr std::string_view instancesOptionalNameEnding = "(Pool)";

  ObjectsPool() = delete;

  // Creates `number` objects from the template straight into its list (switched off); under `parent` when
  // one is given, keeping their world pose. Zero or a negative number creates nothing.
  static void PreLoadInstances(const engine::Prefab& templateObject, int number, engine::Transform* parent);
  // The first object filed under the template's key, or a new one; switched on and, when `parent` is given,
  // placed under it keeping its world pose. A reused object stands where it was handed back.
  static engine::GameObject& GetInstance(const engine::Prefab& templateObject, engine::Transform* parent);
  // Switches the object off and appends it to the list named by its current name. It is neither moved nor
  // re-parented, and nothing stops an object from being filed twice: hand each object back exactly once.
  static void AddInstance(engine::GameObject& object);
  // Forgets every list; the objects themselves are left as they are.
  static void Clear();

  // The template's key.
  static std::string GenerateTemplateInstancesName(const engine::Prefab& templateObject);
  // Objects filed under `key` that still exist (for checks and diagnostics).
  static std::size_t PooledCount(std::string_view key);

 private:
  friend class GameSnapshotStatics;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using Lists = std::unordered_map<std::string, std::vector<engine::ObjectHandle>, KeyHash, std::equal_to<>>;

  static Lists& pool();
  static engine::GameObject* GetInstanceFromPool(const engine::Prefab& templateObject);
  static engine::GameObject& Instantiate(const engine::Prefab& templateObject);
  // Writes the key into a reused buffer, so a request in play allocates nothing.
  static std::string_view KeyOf(const engine::Prefab& templateObject);
};

}  // namespace game
