// Small helpers that build the pieces of an interface template: a child object, a text, a labelled button.
#pragma once

#include <string>

#include "engine/math/Types.h"
#include "engine/ui/TextAnchor.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UiBuild {
 public:
  static engine::GameObject& Child(engine::GameObject& parent, const std::string& name, bool active = true);
  // White text that lets presses through to what lies beneath.
  static engine::Text& AddText(engine::GameObject& object, int fontSize, engine::TextAnchor alignment);
  // A button of the interface's one style with a centred label, anchored at `anchor` (fractions of the
  // parent), standing on it by its bottom edge plus 40 units.
  static engine::Button& AddButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                                   const engine::Vector2& anchor, const engine::Vector2& size);
};

}  // namespace game
