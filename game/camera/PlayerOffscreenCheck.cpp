// Taking, placing and returning an off-screen hero's indicator.
#include "game/camera/PlayerOffscreenCheck.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/PlayerLocator.h"
#include "game/camera/ViewPortUtils.h"
#include "game/characters/Player.h"
#include "game/support/ObjectsPool.h"
#include "game/support/ObjectsPooler.h"

namespace game {

// Tracks whether a hero has left the view and keeps one pooled indicator while it is away. Each
// call projects the hero, compares the result with the previous call's, and takes or returns an
// indicator only on a change. While the hero is off-screen, the held indicator is placed anew on
// every call, so it follows both hero and camera.
void PlayerOffscreenCheck::Check(Player& player, const engine::Camera* camera) {
  if (camera == nullptr) {
    return;
  }
  engine::Vector3 v = camera->WorldToViewportPoint(player.transform().position());
  // The lift shifts both vertical limits: a projected y of 0.98 becomes 1.005 and is off-screen,
  // while -0.02 becomes 0.005 and is on screen.
  v.y += kViewportLift;
  playerViewPortPosition = v;
  outOfCamera = v.x < -0.01f || v.x > 1.01f || v.y < 0.0f || v.y > 1.0f;

  if (!outOfCamera && outOfCamera_old) {
    if (engine::GameObject* locator = playerLocator_.Get()) {
      ObjectsPool::AddInstance(*locator);
    }
    playerLocator_ = engine::ObjectHandle();
  }
  if (outOfCamera && !outOfCamera_old && ObjectsPooler::Instance != nullptr) {
    engine::GameObject& locator = ObjectsPooler::Instance->GetPlayerLocator();
    playerLocator_ = locator.handle();
    if (auto* dress = locator.GetComponent<PlayerLocator>()) {
      dress->SetPlayer(player);
    }
    locator.transform().SetLocalScale(engine::Vector3(1.5f, 1.5f, 1.0f));
  }
  if (outOfCamera) {
    // Whatever counts as off-screen above also lies outside [0, 1] on some axis, so the helper's
    // (-1, -1) answer cannot come back here.
    const engine::Vector2 at =
        ViewPortUtils::GetPlayerLocatorViewPortPosition(engine::Vector2(v.x, v.y), kLocatorMarginX, kLocatorMarginY);
    playerLocatorViewPortPosition = engine::Vector3(at.x, at.y, 0.0f);
    PlaceLocator(*camera);
  }
  // Stored last, because both change tests above need the previous call's value.
  outOfCamera_old = outOfCamera;
}

void PlayerOffscreenCheck::PlaceLocator(const engine::Camera& camera) {
  engine::GameObject* locator = playerLocator_.Get();
  if (locator == nullptr) {
    return;
  }
  const engine::Vector3 screen = camera.ViewportToScreenPoint(playerLocatorViewPortPosition);
  if (auto* rect = locator->GetComponent<engine::RectTransform>()) {
    rect->SetScreenPosition(engine::Vector2(screen.x, screen.y));
  } else {
    locator->transform().SetPosition(screen);
  }
}

}  // namespace game
