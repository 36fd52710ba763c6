// Building the hero indicator's template: button, disc, ring and icon.
#include "game/camera/PlayerLocatorTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/PlayerLocator.h"

namespace game {

namespace {

// A child image filling its parent, inset by `inset` canvas units on every side; it never takes presses,
// so the whole disc is the button.
engine::Image& AddLayer(engine::GameObject& parent, const char* name, const char* sprite, float inset) {
  engine::GameObject& child = parent.scene().CreateGameObject(name, &parent.transform());
  auto& rect = child.AddComponent<engine::RectTransform>();
  rect.StretchToParent();
  rect.sizeDelta = engine::Vector2(-2.0f * inset, -2.0f * inset);
  auto& image = child.AddComponent<engine::Image>(sprite);
  image.raycastTarget = false;
  image.preserveAspect = true;
  return image;
}

}  // namespace

engine::Prefab PlayerLocatorTemplate::Make() {
  engine::Prefab prefab;
  prefab.name = "PlayerLocator";
  prefab.build = [](engine::GameObject& o) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.sizeDelta = engine::Vector2(kSize, kSize);
    auto& disc = o.AddComponent<engine::Image>("locator.disc");
    auto& button = o.AddComponent<engine::Button>();
    button.SetTargetGraphic(&disc);
    auto& locator = o.AddComponent<PlayerLocator>();
    locator.knightIcon = "icon.knight";
    locator.thiefIcon = "icon.thief";
    locator.wizardIcon = "icon.wizard";
    locator.knightColor = kKnightColor;
    locator.thiefColor = kThiefColor;
    locator.wizardColor = kWizardColor;
    locator.background = &disc;
    locator.outline = &AddLayer(o, "Outline", "locator.ring", 0.0f);
    locator.playerIcon = &AddLayer(o, "Icon", "icon.knight", kSize * 0.2f);
    // The button lives on the indicator itself, so the reference never outlives it.
    button.onClick.AddListener([&locator] { locator.SelectPlayer(); });
  };
  return prefab;
}

}  // namespace game
