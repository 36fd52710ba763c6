// A small scene for camera and input tests: a main camera with its controller over a level area.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/scene/Camera.h"
#include "game/camera/CameraController.h"
#include "game/camera/GroundPlane.h"
#include "game/camera/LevelArea.h"
#include "game/camera/LevelCameraSettings.h"

namespace game::testing {

// The area of a 7 x 7 board from (0, 0, 0) to (6, 0, 6): centre (3, 0, 3), radius 3 x sqrt(2).
inline std::vector<engine::Vector3> SquareBoard() {
  std::vector<engine::Vector3> positions;
  for (int x = 0; x <= 6; ++x) {
    for (int z = 0; z <= 6; ++z) {
      positions.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
    }
  }
  return positions;
}

struct CameraScene {
  engine::Camera* camera = nullptr;
  CameraController* controller = nullptr;
  LevelArea* area = nullptr;

  // Builds scene `buildIndex` (0 is the main menu) with the camera placed by `settings`; `extra` adds more
  // objects before the scene's creation steps run.
  void Load(engine::Runtime& runtime, int buildIndex, LevelCameraSettings settings = {10.0f, 60.0f, 20.0f},
            std::function<void(engine::Scene&)> extra = {}) {
    runtime.scenes().Configure(3, [this, settings, extra](int, engine::Scene& s) {
      engine::GameObject& areaObject = s.CreateGameObject("LevelArea");
      area = &areaObject.AddComponent<LevelArea>();
      area->BuildFromPositions(SquareBoard());
      engine::GameObject& cameraObject = s.CreateGameObject("Main Camera");
      cameraObject.SetTag("MainCamera");
      camera = &cameraObject.AddComponent<engine::Camera>();
      settings.ApplyTo(*camera, *area);
      controller = &cameraObject.AddComponent<CameraController>();
      if (extra) {
        extra(s);
      }
      return true;
    });
    runtime.scenes().LoadScene(buildIndex);
  }

  engine::Vector3 position() const { return camera->transform().position(); }

  // The ground point a screen pixel shows.
  engine::Vector3 Ground(const engine::Vector3& screen) const {
    engine::Vector3 hit(-999.0f);
    GroundPlane::ScreenPointToGround(*camera, GroundPlane::Make(), screen, hit);
    return hit;
  }
  engine::Vector3 GroundAtCentre() const {
    return Ground(engine::Vector3(static_cast<float>(engine::Screen::width()) * 0.5f,
                                  static_cast<float>(engine::Screen::height()) * 0.5f, 0.0f));
  }
  engine::Vector3 Viewport(const engine::Vector3& world) const { return camera->WorldToViewportPoint(world); }
};

}  // namespace game::testing
