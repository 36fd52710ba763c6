// Templates of the scene objects that connect a scene to the platform's services: the analytics start-up
// and rotation lock (every scene), the rewarded unlock with its button and question (level scenes), and
// the dropping of a pending unlock (the main menu).
#pragma once

#include "engine/core/Prefab.h"

namespace engine {
class Scene;
}

namespace game {

class ServiceTemplates {
 public:
  // AnalyticsInit and RotationLockTester.
  static const engine::Prefab& PlatformGlueTemplate();
  static const engine::Prefab& AdsManagerTemplate();
  static const engine::Prefab& NoShowSolutionByDefaultTemplate();

  // What every scene holds.
  static void AddToEveryScene(engine::Scene& scene);
  // What a level scene holds besides: the AdsManager, the solution button and the desktop's question.
  static void AddToLevelScene(engine::Scene& scene);
  // What the main menu holds besides.
  static void AddToMenuScene(engine::Scene& scene);
};

}  // namespace game
