// Shared pieces of the desktop tests: one offscreen window for the whole test process, a small board scene
// under a camera, and pixel counting by colour.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/math/Types.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "game/models/GameModels.h"
#include "game/models/ModelNames.h"

namespace desktoptest {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 240;
inline constexpr engine::Color kTileColor{1.0f, 0.45f, 0.0f, 1.0f};
inline constexpr engine::Color kBackground{0.1f, 0.2f, 0.6f, 1.0f};

// Opened once and kept for the process: each test makes its context current again, since a game run in
// between has its own window.
inline engine::DesktopWindow& TestWindow() {
  static engine::DesktopWindow* window = [] {
    engine::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.title = "desktop tests";
    return engine::DesktopWindow::Open(options).release();
  }();
  if (window == nullptr) {
    throw std::runtime_error("no offscreen window (SDL_VIDEODRIVER=offscreen and Mesa's EGL are needed)");
  }
  window->MakeCurrent();
  window->UpdateScreenSize();
  return *window;
}

// A camera above and behind the origin looking down at it, and a row of three tiles along x.
inline void BuildTileRow(engine::Scene& scene, const engine::Color& tileColor = kTileColor) {
  game::GameModels::RegisterAll();
  engine::GameObject& cam = scene.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition(engine::Vector3(0.0f, 3.0f, -3.0f));
  cam.transform().LookAt(engine::Vector3(0.0f));
  cam.AddComponent<engine::Camera>().backgroundColor = kBackground;
  for (int x = -1; x <= 1; ++x) {
    engine::GameObject& tile = scene.CreateGameObject("tile");
    tile.transform().SetPosition(engine::Vector3(static_cast<float>(x), 0.0f, 0.0f));
    tile.AddComponent<engine::MeshRenderer>(game::ModelNames::kTile, tileColor);
  }
}

// Pixels inside [x0, x1) x [y0, y1) (rows from the top) for which `match` holds.
inline int CountPixels(const engine::Bitmap& image, const std::function<bool(int r, int g, int b)>& match, int x0 = 0,
                       int y0 = 0, int x1 = -1, int y1 = -1) {
  x1 = x1 < 0 ? image.width() : x1;
  y1 = y1 < 0 ? image.height() : y1;
  int count = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = image.pixel(x, y);
      count += match(p[0], p[1], p[2]) ? 1 : 0;
    }
  }
  return count;
}

// The tile's orange under any of the scene's light: red well above green, green about half of red, no blue.
inline bool IsLitTileColor(int r, int g, int b) {
  return r > 60 && g > r * 3 / 10 && g < r * 6 / 10 && b < r / 6 + 8;
}

inline bool IsBackground(int r, int g, int b) {
  return std::abs(r - 26) <= 2 && std::abs(g - 51) <= 2 && std::abs(b - 153) <= 2;
}

}  // namespace desktoptest
