// The rating question's objects.
#include "game/content/RatePromptBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/MenuAnimations.h"
#include "game/content/UiKit.h"
#include "game/ui/RateManager.h"

namespace game {
namespace {
// Above every other screen of the game.
constexpr int kRateCanvasOrder = 40;
}

// Builds one self-contained tree: the root carries the manager, and the canvas, shade, panel and
// buttons all hang below it, so they live and go together. Each button reaches the manager through
// a captured reference, which is sound only while the buttons stay under the object that owns it.
// The root is created inactive and switched on at the very end.
void RatePromptBuilder::Build(engine::Scene& scene) {
  using Place = UiKit::Place;
  engine::GameObject& root = scene.CreateGameObject("RateManager", nullptr, false);
  auto& manager = root.AddComponent<RateManager>();
  engine::GameObject& canvas = scene.CreateGameObject("RateCanvas", &root.transform());
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>().sortingOrder = kRateCanvasOrder;
  UiKit::Picture(canvas, "RateShade", Place::Fill(), "", UiKit::kBackdropColor, true);
  engine::GameObject& panel =
      UiKit::Panel(canvas, "RatePanel", Place::At({0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 560.0f})).gameObject();
  // Only the scale is zero; the rectangle stays 900 by 560, and the text and buttons collapse with
  // the panel as its children.
  panel.transform().SetLocalScale(engine::Vector3(0.0f));
  panel.AddComponent<engine::Animator>(MenuAnimations::FlagPanel("Visible"));
  UiKit::Label(panel, "RateQuestion", Place::At({0.5f, 1.0f}, {0.0f, -50.0f}, {840.0f, 300.0f}), kQuestion, 46);
  // Pivot and anchor are both the bottom middle, so the two buttons span -370 to -30 and 30 to
  // 370, leaving a gap of 60.
  UiKit::Button(panel, "RateButton", Place::At({0.5f, 0.0f}, {-200.0f, 50.0f}, {340.0f, 120.0f}), "Rate")
      .onClick.AddListener([&manager] { manager.OpenAppStore(); });
  UiKit::Button(panel, "RateCloseButton", Place::At({0.5f, 0.0f}, {200.0f, 50.0f}, {340.0f, 120.0f}), "Not now")
      .onClick.AddListener([&manager] { manager.ClosePanel(); });
  root.SetActive(true);
}

}  // namespace game
