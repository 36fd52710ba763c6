// Clamping an off-screen hero's viewport position onto the inset screen edge.
#include "game/camera/ViewPortUtils.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace game {

// Rules out positions already in view, then clamps each axis on its own; with margins 0.025 and
// 0.045, (1.3, 0.5) gives (0.975, 0.5) and (-0.2, 1.4) gives (0.025, 0.955).
engine::Vector2 ViewPortUtils::GetPlayerLocatorViewPortPosition(const engine::Vector2& playerViewportPosition,
                                                                float viewPortMarginX, float viewPortMarginY) {
  const engine::Vector2& p = playerViewportPosition;
  if (p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f) {
    engine::Log::Warning("Player locator viewport calculation useless as the player is in the camera range.");
    return engine::Vector2(-1.0f, -1.0f);
  }
  // Neither margin may exceed 0.5, or the lower bound would pass the upper one.
  return engine::Vector2(engine::Mathf::Clamp(p.x, viewPortMarginX, 1.0f - viewPortMarginX),
                         engine::Mathf::Clamp(p.y, viewPortMarginY, 1.0f - viewPortMarginY));
}

}  // namespace game
