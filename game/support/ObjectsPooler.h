// The scene's pooler: holds the six pooled templates, fills the pool when its scene starts and hands out
// projectiles, hero indicators and audio emitters.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/ObjectHandle.h"
#include "engine/core/Prefab.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace game {

// One per scene, the main menu included. Its creation empties the whole pool, so an object made in an earlier
// scene is never handed out again. The templates are scene content filled in by the scene builder; the
// pooler has no defaults of its own.
class ObjectsPooler : public engine::Component {
 public:
  // The pooler of the loaded scene: set on creation, cleared when that pooler goes away.
  static inline thread_local ObjectsPooler* Instance = nullptr;

  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kPlayerLocatorsTag = "PlayerLocators";
  static constexpr int kAudioEmitterPreloadCount = 3;

  engine::Prefab heroWizardBoltTemplate;
  engine::Prefab enemyWizardBoltTemplate;
  engine::Prefab heroThiefDaggerTemplate;
  engine::Prefab enemyThiefDaggerTemplate;
  engine::Prefab playerLocatorTemplate;
  engine::Prefab audioClipTempTemplate;
  // Off in a world built for the rules alone: no hero indicators and no audio emitters are preloaded.
  bool presentation = true;

  // The canvas under which hero indicators live: the node of the "PlayerLocators"-tagged object when the
  // scene has heroes and such an object; absent otherwise.
  engine::Transform* canvasTransform = nullptr;

  // Publishes Instance, empties the pool and preloads: in a scene with heroes two projectiles of each kind
  // for each character that throws it (one at the least; each projectile preloads its impact, and an
  // impact stays a second, longer than a turn, so a thrower's next throw needs a second pair) and one
  // indicator per hero, and in every scene three audio emitters and one more per enemy, so that the
  // deaths and throws of one turn find their emitters and projectiles in the pool.
  void Awake() override;
  void OnDestroy() override;

  // Each returns an active object from the pool (a new one when its list is empty).
  engine::GameObject& GetHeroWizardBolt();
  engine::GameObject& GetEnemyWizardBolt();
  engine::GameObject& GetHeroThiefDagger();
  engine::GameObject& GetEnemyThiefDagger();
  // Under canvasTransform, or without a parent when the scene has no indicator canvas.
  engine::GameObject& GetPlayerLocator();
  engine::GameObject& GetAudioClipTemp();

  // Hands a pooled effect back to the pool after `seconds` of game time, as a copy that would remove
  // itself after its life. The scene's pooler keeps the time; without one the object is destroyed then.
  static void HandBackAfter(engine::GameObject& object, float seconds);

 private:
  // Who is on the board, for the preloads.
  struct Cast {
    int enemies = 0;
    int heroThieves = 0;
    int heroWizards = 0;
    int enemyThieves = 0;
    int enemyWizards = 0;
  };
  static Cast CastOf(const engine::Scene& scene);

  engine::Coroutine HandBackCo(engine::ObjectHandle object, float seconds);
};

}  // namespace game
