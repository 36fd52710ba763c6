// Service objects of the scenes.
#include "game/content/ServiceTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/hints/AdsManager.h"
#include "game/hints/NoShowSolutionByDefault.h"
#include "game/support/AnalyticsInit.h"
#include "game/support/RotationLockTester.h"
#include "game/ui/AdQuestionPanel.h"
#include "game/ui/ShowSolutionButton.h"

namespace game {

// Holds one shared prefab per kind of service object and puts the right ones into a scene. Each
// template is a function-local static, made on the first call and kept until the program ends, so
// the returned references stay valid across scenes. SceneBuilder calls AddToEveryScene first, then
// the menu's or the level's own addition.
const engine::Prefab& ServiceTemplates::PlatformGlueTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "PlatformGlue";
    // The callback captures nothing and works only on the object it is given, so the shared prefab
    // carries no state from one scene into another.
    p.build = [](engine::GameObject& object) {
      object.AddComponent<AnalyticsInit>();
      object.AddComponent<RotationLockTester>();
    };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ServiceTemplates::AdsManagerTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "AdsManager";
    p.build = [](engine::GameObject& object) { object.AddComponent<AdsManager>(); };
    return p;
  }();
  return prefab;
}

const engine::Prefab& ServiceTemplates::NoShowSolutionByDefaultTemplate() {
  static const engine::Prefab prefab = [] {
    engine::Prefab p;
    p.name = "NoShowSolutionByDefault";
    p.build = [](engine::GameObject& object) { object.AddComponent<NoShowSolutionByDefault>(); };
    return p;
  }();
  return prefab;
}

void ServiceTemplates::AddToEveryScene(engine::Scene& scene) { scene.Instantiate(PlatformGlueTemplate()); }

// Runs once the board and the characters have been created, but before LevelUiBuilder adds the
// level's screen.
void ServiceTemplates::AddToLevelScene(engine::Scene& scene) {
  scene.Instantiate(AdsManagerTemplate());
  scene.Instantiate(ShowSolutionButton::Template());
  scene.Instantiate(AdQuestionPanel::Template());
}

void ServiceTemplates::AddToMenuScene(engine::Scene& scene) { scene.Instantiate(NoShowSolutionByDefaultTemplate()); }

}  // namespace game
