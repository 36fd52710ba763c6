// The menus' building blocks.
#include "game/content/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/models/ModelNames.h"
#include "game/ui/ModalShade.h"
#include "game/ui/UiPalette.h"

namespace game {

// Builds the menus' widgets as scene objects in layers: Node makes an object and its rectangle
// from a Place, Picture puts an image on a Node, and buttons, toggles and sliders add their
// control component to a Picture with children. Canvas makes a root object for them to hang under.
// A Place is only numbers until Node copies it into a RectTransform. No call keeps state here; the
// returned component or object is the handle for further set-up.
const engine::Color UiKit::kPanelColor = UiPalette::kPanel;
const engine::Color UiKit::kButtonColor = UiPalette::kButton;
const engine::Color UiKit::kTextColor = UiPalette::kText;
const engine::Color UiKit::kBackdropColor = UiPalette::kShade;

// Both anchors coincide, so they span nothing and `size` is the true size. Anchor {1, 0}, position
// {-20, 20} puts the bottom right corner 20 units in from the parent's right and bottom edges.
UiKit::Place UiKit::Place::At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
  return Place{anchor, anchor, anchor, position, size};
}

UiKit::Place UiKit::Place::Fill(float margin) {
  return Between({0.0f, 0.0f}, {1.0f, 1.0f}, engine::Vector4(margin));
}

UiKit::Place UiKit::Place::Between(engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector4 margins) {
  // margins: left, bottom, right, top
  Place place;
  place.anchorMin = anchorMin;
  place.anchorMax = anchorMax;
  place.pivot = {0.5f, 0.5f};
  // Size is counted on top of the anchors' span, so margins enter as a negative size: left 10 and
  // right 30 give -40, a rectangle 40 narrower than the span.
  place.size = {-(margins.x + margins.z), -(margins.y + margins.w)};
  // The pivot is the centre, so unequal margins shift it by half their difference. Left 10 and
  // right 30 give -10: the 20 taken off each side become 10 and 30.
  place.position = {(margins.x - margins.z) * 0.5f, (margins.y - margins.w) * 0.5f};
  return place;
}

const char* UiKit::ClassIcon(Character::CharacterClass characterClass) {
  switch (characterClass) {
    case Character::CharacterClass::Knight:
      return ModelNames::kIconKnight;
    case Character::CharacterClass::Thief:
      return ModelNames::kIconThief;
    case Character::CharacterClass::Wizard:
      return ModelNames::kIconWizard;
  }
  // Reached only by a value outside the named classes, which gets the knight's icon instead of a
  // null name.
  return ModelNames::kIconKnight;
}

engine::GameObject& UiKit::Canvas(engine::Scene& scene, std::string name, int sortingOrder) {
  engine::GameObject& object = scene.CreateGameObject(std::move(name));
  object.AddComponent<engine::RectTransform>();
  object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return object;
}

engine::GameObject& UiKit::Node(engine::GameObject& parent, std::string name, const Place& place, bool active) {
  engine::GameObject& object = parent.scene().CreateGameObject(std::move(name), &parent.transform(), active);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors(place.anchorMin, place.anchorMax);
  rect.pivot = place.pivot;
  rect.anchoredPosition = place.position;
  rect.sizeDelta = place.size;
  return object;
}

engine::Image& UiKit::Picture(engine::GameObject& parent, std::string name, const Place& place,
                              std::string_view sprite, const engine::Color& color, bool takesPresses, bool active) {
  engine::GameObject& object = Node(parent, std::move(name), place, active);
  auto& image = object.AddComponent<engine::Image>(std::string(sprite), color);
  image.raycastTarget = takesPresses;
  return image;
}

engine::Image& UiKit::Panel(engine::GameObject& parent, std::string name, const Place& place, bool active) {
  return Picture(parent, std::move(name), place, ModelNames::kUiPanel, kPanelColor, true, active);
}

engine::Image& UiKit::ScreenPanel(engine::GameObject& parent, std::string name, bool active) {
  return Picture(parent, std::move(name), Place::Fill(), "", kPanelColor, true, active);
}

engine::Text& UiKit::Label(engine::GameObject& parent, std::string name, const Place& place, std::string_view text,
                           int fontSize, engine::TextAnchor alignment) {
  engine::GameObject& object = Node(parent, std::move(name), place);
  auto& label = object.AddComponent<engine::Text>(std::string(text));
  label.fontSize = fontSize;
  label.alignment = alignment;
  label.color = kTextColor;
  // Text takes no presses, so it doesn't catch those meant for the button or row it lies on.
  label.raycastTarget = false;
  return label;
}

engine::Button& UiKit::Button(engine::GameObject& parent, std::string name, const Place& place,
                              std::string_view label, int fontSize) {
  engine::Image& image = Picture(parent, std::move(name), place, ModelNames::kUiButton, kButtonColor, true);
  auto& button = image.gameObject().AddComponent<engine::Button>();
  // With an empty label no "Label" child is made, so code that looks the child up must allow for
  // its absence.
  if (!label.empty()) {
    Label(image.gameObject(), "Label", Place::Fill(8.0f), label, fontSize);
  }
  return button;
}

engine::Toggle& UiKit::Toggle(engine::GameObject& parent, std::string name, const Place& place,
                              std::string_view label) {
  // The row itself is a nearly clear rectangle so a press on the label counts too.
  engine::Image& row = Picture(parent, std::move(name), place, "", {1.0f, 1.0f, 1.0f, 0.01f}, true);
  // The box is a square as high as the row. This reads the height from `size`, so the row needs a
  // Place with a fixed height, as At gives; one stretched between anchors holds zero or a negative
  // margin there.
  const float box = place.size.y;
  engine::Image& frame = Picture(row.gameObject(), "Box", Place{{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {box, box}},
                                 ModelNames::kUiButton, kButtonColor, false);
  engine::Image& check = Picture(frame.gameObject(), "Checkmark", Place::Fill(box * 0.15f), ModelNames::kUiCheck,
                                 kTextColor, false);
  // The left margin clears the box and a gap of 24: in a row 60 high the text starts at 84.
  Label(row.gameObject(), "Label", Place::Between({0.0f, 0.0f}, {1.0f, 1.0f}, {box + 24.0f, 0.0f, 0.0f, 0.0f}), label,
        44, engine::TextAnchor::MiddleLeft);
  auto& toggle = row.gameObject().AddComponent<engine::Toggle>();
  toggle.SetTargetGraphic(&frame);
  toggle.SetGraphic(&check);
  return toggle;
}

ModalShade& UiKit::ModalShade(engine::GameObject& parent) {
  engine::GameObject& node = Node(parent, "ModalShade", Place::Fill());
  // The picture starts inactive and takes no presses, while the node carrying the component is
  // active, so nothing is dimmed until the picture is switched on.
  Picture(node, "Shade", Place::Fill(), "", kBackdropColor, false, false);
  return node.AddComponent<game::ModalShade>();
}

engine::Slider& UiKit::Slider(engine::GameObject& parent, std::string name, const Place& place, float minValue,
                              float maxValue) {
  engine::Image& track = Picture(parent, std::move(name), place, ModelNames::kUiSliderTrack,
                                 UiPalette::kSliderTrack, true);
  engine::GameObject& fillArea = Node(track.gameObject(), "Fill Area", Place::Fill(0.0f));
  engine::Image& fill = Picture(fillArea, "Fill", Place::Fill(0.0f), ModelNames::kUiSliderTrack, kButtonColor, false);
  engine::GameObject& handleArea = Node(track.gameObject(), "Handle Slide Area", Place::Fill(0.0f));
  const float knob = place.size.y * 1.6f;
  // The anchors span the track's height, so only the excess goes into the vertical size. A track
  // 20 high gives a knob of 32: width 32, height 20 + 12, a square standing 6 over either edge.
  engine::Image& handle =
      Picture(handleArea, "Handle", Place{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {knob, knob - place.size.y}},
              ModelNames::kUiSliderHandle, kTextColor, true);
  auto& slider = track.gameObject().AddComponent<engine::Slider>();
  slider.SetTargetGraphic(&handle);
  slider.SetFillRect(fill.rectTransform());
  slider.SetHandleRect(handle.rectTransform());
  slider.SetMinValue(minValue);
  slider.SetMaxValue(maxValue);
  return slider;
}

}  // namespace game
