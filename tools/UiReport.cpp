// Interface and preference report.
#include "tools/UiReport.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/persistence/PlayerPreferences.h"
#include "game/ui/PanelState.h"
#include "game/ui/RateManager.h"

namespace tools {
namespace {
// Halves round away from zero: 0.0625 becomes 0.063.
double Round3(double value) {
  return std::round(value * 1000.0) / 1000.0;
}

// The smallest size, in pixels, that the text's layout asks for (its own size or a run's), before the
// renderer's floor; null while it has no height on the screen.
UiReport::Json FontPixels(const engine::Text& text) {
  const engine::RectTransform* rect = text.rectTransform();
  // The first height is also the divisor below, so a flat rectangle has to leave here.
  if (rect == nullptr || rect->rect().height <= 0.0f || rect->GetScreenRect().height <= 0.0f) {
    return nullptr;
  }
  // Layout units to pixels: a rectangle 50 units high that covers 100 pixels gives 2. Text of size
  // 14 with a run of size 10 then reports 20.
  const float pixelsPerUnit = rect->GetScreenRect().height / rect->rect().height;
  float units = static_cast<float>(text.fontSize);
  for (const engine::TextRun& run : text.runs()) {
    // A run with no positive size or no characters must not pull the minimum down.
    if (run.size > 0 && !run.text.empty()) {
      units = std::min(units, static_cast<float>(run.size));
    }
  }
  return Round3(units * pixelsPerUnit);
}

// The order of the tests decides when an object carries several of these components: a button with
// an image of its own is a "button", and an animated rectangle with an image is a "panel". Null
// means the object is left out of the report, as is everything without a RectTransform.
const char* KindOf(const engine::GameObject& object) {
  if (object.GetComponent<engine::RectTransform>() == nullptr) {
    return nullptr;
  }
  if (object.GetComponent<engine::Slider>() != nullptr) {
    return "slider";
  }
  if (object.GetComponent<engine::Toggle>() != nullptr) {
    return "toggle";
  }
  if (object.GetComponent<engine::Button>() != nullptr) {
    return "button";
  }
  if (object.GetComponent<engine::Animator>() != nullptr) {
    return "panel";
  }
  if (object.GetComponent<engine::Text>() != nullptr) {
    return "text";
  }
  if (object.GetComponent<engine::Image>() != nullptr) {
    return "image";
  }
  return nullptr;
}

// `kind` must come from KindOf for the same object, because the rectangle below is read without a
// null check and KindOf names only objects that have a RectTransform.
UiReport::Json Entry(const engine::GameObject& object, std::string_view kind, bool withRect) {
  UiReport::Json entry;
  entry["name"] = object.name();
  entry["kind"] = kind;
  if (kind == "text" || kind == "button") {
    // The search goes into the children because a button's label can sit on an object below it.
    // Without any text the key is left out instead of being written empty.
    if (const auto* text = object.GetComponentInChildren<engine::Text>()) {
      entry["text"] = text->text();
    }
  }
  if (kind == "text") {
    if (const auto* text = object.GetComponent<engine::Text>()) {
      entry["fontPixels"] = FontPixels(*text);
    }
  }
  // This and the slider test go by component, not by `kind`: an object with both is called
  // "slider" but still gets "on" as well as "value".
  if (const auto* toggle = object.GetComponent<engine::Toggle>()) {
    entry["on"] = toggle->isOn();
  }
  if (const auto* slider = object.GetComponent<engine::Slider>()) {
    entry["value"] = Round3(slider->value());
  }
  entry["scaleX"] = Round3(object.transform().localScale().x);
  // Null for plain texts, images and panels without a Selectable, which makes both fields below
  // false for them.
  const auto* widget = object.GetComponent<engine::Selectable>();
  entry["interactable"] = widget != nullptr && widget->IsInteractable();
  const engine::EventSystem* events = engine::EventSystem::current();
  entry["focused"] = widget != nullptr && events != nullptr && events->focusedWidget() == widget;
  if (withRect) {
    const engine::Rect r = object.GetComponent<engine::RectTransform>()->GetScreenRect();
    entry["rect"] = UiReport::Json::array({Round3(r.x), Round3(r.y), Round3(r.width), Round3(r.height)});
  }
  return entry;
}
}  // namespace

UiReport::Json UiReport::Ui(const std::vector<const engine::Scene*>& scenes, bool withRects) {
  Json list = Json::array();
  for (const engine::Scene* scene : scenes) {
    for (const auto& object : scene->objects()) {
      // An object marked for destruction can still be in the scene's list, so it is skipped
      // explicitly.
      if (!object->activeInHierarchy() || object->IsMarkedForDestroy()) {
        continue;
      }
      if (const char* kind = KindOf(*object)) {
        list.push_back(Entry(*object, kind, withRects));
      }
    }
  }
  return list;
}

// ReplayRunner's tokens wait on this kind of answer, so both scenes that can hold panels are
// searched and the first moving one ends the search. The component tests come first, so PanelState
// is asked only about animated rectangles.
bool UiReport::AnyPanelAnimating() {
  engine::SceneManager& scenes = engine::SceneManager::Get();
  for (const engine::Scene* scene : {&scenes.persistentScene(), &scenes.activeScene()}) {
    for (const auto& object : scene->objects()) {
      if (object->GetComponent<engine::Animator>() != nullptr &&
          object->GetComponent<engine::RectTransform>() != nullptr &&
          game::PanelState::IsPanelAnimating(object.get())) {
        return true;
      }
    }
  }
  return false;
}

UiReport::Json UiReport::Prefs() {
  using P = game::PlayerPreferences;
  Json prefs = Json::object();
  // These keys are all read as integers. A key that was never written gives a default Json, which
  // is null, so it stays distinct from a stored 0.
  for (const std::string_view key :
       {P::MUSIC_DISABLED, P::FX_DISABLED, P::SHOW_CHARACTER_INFO, P::SHOW_SOLUTION, P::LEVEL_LOAD_COUNT,
        P::CANNOT_WRITE_TO_PERSISTENTDATAPATH, P::PLAYER_INFO, P::ENEMY_KNIGHT_INFO, P::ENEMY_THIEF_INFO,
        P::ENEMY_WIZARD_INFO, game::RateManager::RATE_PANEL_OPEN_ONCE}) {
    prefs[std::string(key)] = engine::PlayerPrefs::HasKey(key) ? Json(engine::PlayerPrefs::GetInt(key)) : Json();
  }
  // Handled apart from the list because its value is a string.
  const std::string_view path = P::INTERNAL_DATAPATH;
  prefs[std::string(path)] =
      engine::PlayerPrefs::HasKey(path) ? Json(engine::PlayerPrefs::GetString(path)) : Json();
  return prefs;
}

}  // namespace tools
