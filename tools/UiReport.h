// The user-interface part of a run's report: every interface object active in the hierarchy, and the
// stored preferences.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
class Scene;
}

namespace tools {

class UiReport {
 public:
  using Json = nlohmann::ordered_json;

  // Objects of the given scenes in their order, each scene in creation order: every object active in the
  // hierarchy that is a panel (an animated rectangle), button, toggle, slider, text or image, with "name",
  // "kind", "text" (texts, and buttons with a label), "on" (toggles), "value" (sliders), "scaleX" (its own
  // horizontal scale), "interactable" (widgets that take presses now; false for the rest), "focused" (the
  // widget whose keyboard focus is shown; false for the rest), "fontPixels" (texts: the smallest pixel size
  // their layout asks for, its own or a styled run's; null while it has no height) and, with
  // `withRects`, "rect": [x, y, w, h] in pixels from the bottom-left corner.
  static Json Ui(const std::vector<const engine::Scene*>& scenes, bool withRects);
  // Whether a panel (an animated rectangle) active in the persistent or the active scene is between
  // horizontal scale 0 and 1.
  static bool AnyPanelAnimating();
  // Every preference key the game uses, with its stored value, or null when it was never written.
  static Json Prefs();
};

}  // namespace tools
