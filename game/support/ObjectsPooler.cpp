// Filling the pool at scene start and the per-template getters.
#include "game/support/ObjectsPooler.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Transform.h"
#include "game/characters/Character.h"
#include "game/characters/Player.h"
#include "game/support/ObjectsPool.h"

namespace game {

// Runs a scene's use of the shared object pool: Awake publishes the pooler, empties the pool and
// fills it to suit the characters on the board, the getters then draw from it by template, and
// HandBackAfter returns an object through a timed coroutine. The clearing has to come before the
// preloads, which would otherwise be forgotten at once. The templates and the presentation flag
// must be set before Awake reads them.
void ObjectsPooler::Awake() {
  Instance = this;
  ObjectsPool::Clear();

  engine::Scene& scene = gameObject().scene();
  int enemies = 0;
  const std::vector<engine::GameObject*> heroes = scene.FindGameObjectsWithTag(kPlayerTag);
  if (!heroes.empty()) {
    // Without a tagged canvas the pointer keeps its null default, and the indicators are then
    // created and handed out without a parent.
    if (engine::GameObject* canvas = scene.FindWithTag(kPlayerLocatorsTag)) {
      canvasTransform = &canvas->transform();
    }
    engine::Transform* own = &transform();
    const Cast cast = CastOf(scene);
    // Two wizards give four bolts; none gives max(1, 0), so one is still made.
    ObjectsPool::PreLoadInstances(heroWizardBoltTemplate, std::max(1, 2 * cast.heroWizards), own);
    ObjectsPool::PreLoadInstances(enemyWizardBoltTemplate, std::max(1, 2 * cast.enemyWizards), own);
    ObjectsPool::PreLoadInstances(heroThiefDaggerTemplate, std::max(1, 2 * cast.heroThieves), own);
    ObjectsPool::PreLoadInstances(enemyThiefDaggerTemplate, std::max(1, 2 * cast.enemyThieves), own);
    if (presentation) {
      ObjectsPool::PreLoadInstances(playerLocatorTemplate, static_cast<int>(heroes.size()), canvasTransform);
    }
    // Stays 0 in a scene without heroes, so the emitter preload below is then just the base count;
    // with five enemies it is 3 + 5 = 8.
    enemies = cast.enemies;
  }
  if (presentation) {
    ObjectsPool::PreLoadInstances(audioClipTempTemplate, kAudioEmitterPreloadCount + enemies, &transform());
  }
}

// Whatever is not a Player counts as an enemy, and an enemy thief raises both enemies and
// enemyThieves. Thief is tested first, so a character adds to at most one thrower count.
ObjectsPooler::Cast ObjectsPooler::CastOf(const engine::Scene& scene) {
  std::vector<Character*> characters;
  scene.FindObjectsOfType(characters);
  Cast cast;
  for (const Character* character : characters) {
    const bool hero = dynamic_cast<const Player*>(character) != nullptr;
    cast.enemies += hero ? 0 : 1;
    if (character->IsThief()) {
      (hero ? cast.heroThieves : cast.enemyThieves) += 1;
    } else if (character->IsWizard()) {
      (hero ? cast.heroWizards : cast.enemyWizards) += 1;
    }
  }
  return cast;
}

void ObjectsPooler::OnDestroy() {
  // A newer pooler may already have published itself; clearing without this test would wipe its
  // pointer.
  if (Instance == this) {
    Instance = nullptr;
  }
}

engine::GameObject& ObjectsPooler::GetHeroWizardBolt() {
  return ObjectsPool::GetInstance(heroWizardBoltTemplate, &transform());
}

engine::GameObject& ObjectsPooler::GetEnemyWizardBolt() {
  return ObjectsPool::GetInstance(enemyWizardBoltTemplate, &transform());
}

engine::GameObject& ObjectsPooler::GetHeroThiefDagger() {
  return ObjectsPool::GetInstance(heroThiefDaggerTemplate, &transform());
}

engine::GameObject& ObjectsPooler::GetEnemyThiefDagger() {
  return ObjectsPool::GetInstance(enemyThiefDaggerTemplate, &transform());
}

engine::GameObject& ObjectsPooler::GetPlayerLocator() {
  return ObjectsPool::GetInstance(playerLocatorTemplate, canvasTransform);
}

engine::GameObject& ObjectsPooler::GetAudioClipTemp() {
  return ObjectsPool::GetInstance(audioClipTempTemplate, &transform());
}

void ObjectsPooler::HandBackAfter(engine::GameObject& object, float seconds) {
  // The coroutine needs a live, active pooler to run on; otherwise the object gets a delayed
  // destroy and does not return to the pool.
  if (Instance == nullptr || !Instance->gameObject().activeInHierarchy()) {
    object.scene().Destroy(object, seconds);
    return;
  }
  Instance->StartCoroutine(Instance->HandBackCo(object.handle(), seconds));
}

// The handle is taken by value, so the suspended coroutine holds its own copy and can ask after
// the wait whether the object still exists.
engine::Coroutine ObjectsPooler::HandBackCo(engine::ObjectHandle object, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // An effect destroyed meanwhile (its scene went away) is not filed.
  if (engine::GameObject* effect = object.Get(); effect != nullptr && !effect->IsMarkedForDestroy()) {
    // Files the object under the name it has now, so it must keep its template key as name during
    // the wait, and nobody else may hand it back meanwhile or it would be listed twice.
    ObjectsPool::AddInstance(*effect);
  }
}

}  // namespace game
