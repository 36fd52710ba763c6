// Building blocks of interface templates.
#include "game/ui/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/models/ModelNames.h"
#include "game/ui/UiPalette.h"

namespace game {
namespace {
// Assembles interface pieces from engine components, each on a child object created in the
// parent's scene. AddButton uses the other two helpers: the button's object carries the rectangle,
// picture and button, and a second child stretched over it carries the label. Callers get
// references and may adjust the parts afterwards.
const engine::Color kLabel = UiPalette::kText;
constexpr float kButtonMargin = 40.0f;
}  // namespace

engine::GameObject& UiBuild::Child(engine::GameObject& parent, const std::string& name, bool active) {
  return parent.scene().CreateGameObject(name, &parent.transform(), active);
}

engine::Text& UiBuild::AddText(engine::GameObject& object, int fontSize, engine::TextAnchor alignment) {
  engine::Text& text = object.AddComponent<engine::Text>();
  text.fontSize = fontSize;
  text.alignment = alignment;
  text.color = kLabel;
  text.raycastTarget = false;
  return text;
}

engine::Button& UiBuild::AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                                   const engine::Vector2& anchor, const engine::Vector2& size) {
  engine::GameObject& object = Child(parent, name);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // Both anchors lie on one point, so sizeDelta below is the button's whole size and does not grow
  // with the parent.
  rect.SetAnchors(anchor, anchor);
  // The margin counts upwards from the anchor to the bottom edge. With an anchor on the parent's
  // top edge the button would stand above the parent, so such a caller has to set pivot and
  // position again.
  rect.pivot = {0.5f, 0.0f};
  rect.anchoredPosition = {0.0f, kButtonMargin};
  rect.sizeDelta = size;
  object.AddComponent<engine::Image>(ModelNames::kUiButton, UiPalette::kButton);
  engine::Button& button = object.AddComponent<engine::Button>();
  engine::GameObject& text = Child(object, "Label");
  text.AddComponent<engine::RectTransform>().StretchToParent();
  // The cast drops the fraction: a button 110 units high gets a font size of 41.
  AddText(text, static_cast<int>(size.y * 0.38f), engine::TextAnchor::MiddleCenter).SetText(label);
  return button;
}

}  // namespace game
