// Building blocks of the menus' screens: canvases, panels, labels, buttons, toggles and sliders with
// the game's look, placed by anchors in their parent's rectangle.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Types.h"
#include "engine/ui/TextAnchor.h"
#include "game/characters/Character.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class ModalShade;

class UiKit {
 public:
  // Where a rectangle sits in its parent: anchors (fractions of the parent), pivot, offset of the pivot
  // from the anchor point, and size (minus the anchors' span), all in canvas units.
  struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.0f, 0.0f};
    engine::Vector2 size{100.0f, 100.0f};

    // A fixed size pinned at one point of the parent by the same point of its own (e.g. {0.5, 1}: its top
    // edge's middle at the parent's, `position` below or above it).
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    // The parent's whole rectangle less a margin on every side.
    static Place Fill(float margin = 0.0f);
    // Between two anchor points of the parent, less margins (left, bottom, right, top).
    static Place Between(engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector4 margins = {});
  };

  static const engine::Color kPanelColor;
  static const engine::Color kButtonColor;
  static const engine::Color kTextColor;
  static const engine::Color kBackdropColor;

  // The icon sprite of a character class.
  static const char* ClassIcon(Character::CharacterClass characterClass);
  // A root object with a canvas drawn at `sortingOrder` (higher is above).
  static engine::GameObject& Canvas(engine::Scene& scene, std::string name, int sortingOrder);
  // An object with a rectangle and nothing else.
  static engine::GameObject& Node(engine::GameObject& parent, std::string name, const Place& place,
                                  bool active = true);
  // A node with a picture (sprite name, or "" for a plain rectangle). Panels take presses so nothing
  // beneath them is pressed through them.
  static engine::Image& Picture(engine::GameObject& parent, std::string name, const Place& place,
                                std::string_view sprite, const engine::Color& color, bool takesPresses,
                                bool active = true);
  static engine::Image& Panel(engine::GameObject& parent, std::string name, const Place& place,
                              bool active = true);
  // A panel over the whole screen: square-cornered, since the rounded rim of the kit's panel would show in
  // the screen's corners.
  static engine::Image& ScreenPanel(engine::GameObject& parent, std::string name, bool active = true);
  static engine::Text& Label(engine::GameObject& parent, std::string name, const Place& place,
                             std::string_view text, int fontSize,
                             engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
  // A button with its text as the child "Label".
  static engine::Button& Button(engine::GameObject& parent, std::string name, const Place& place,
                                std::string_view label, int fontSize = 48);
  // A switch: a box with a check mark on the left, its label to the right; the whole row takes presses.
  static engine::Toggle& Toggle(engine::GameObject& parent, std::string name, const Place& place,
                                std::string_view label);
  // The shade that dims what lies behind an open modal panel (its panels and what it hides are set after).
  static game::ModalShade& ModalShade(engine::GameObject& parent);
  // A left-to-right slider: track, fill and a handle that can be grabbed.
  static engine::Slider& Slider(engine::GameObject& parent, std::string name, const Place& place, float minValue,
                                float maxValue);
};

}  // namespace game
