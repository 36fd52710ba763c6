// Keyboard focus and navigation among interface widgets.
#include "engine/ui/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

// Besides being interactable, a widget needs a RectTransform and more than half a pixel each way
// on screen. ScreenRectOf relies on this check and does not test for a missing rectangle.
bool Navigable(const Selectable& widget) {
  if (widget.navigation == Selectable::Navigation::None || !widget.IsInteractable()) {
    return false;
  }
  const auto* rect = widget.GetComponent<RectTransform>();
  if (rect == nullptr) {
    return false;
  }
  const Rect screen = rect->GetScreenRect();
  return screen.width > 0.5f && screen.height > 0.5f;
}

// The child of the canvas's object that holds the widget's object; widgets placed straight on the canvas
// make one group, named by the canvas's object.
const GameObject* BranchOf(const GameObject& object, const GameObject& canvasObject) {
  // Climbs until the parent is the canvas's object. With canvas > panel > row > button the result
  // is the panel; with canvas > button the loop never runs and the canvas's object stands for the
  // group.
  const GameObject* branch = &object;
  while (branch->ParentObject() != nullptr && branch->ParentObject() != &canvasObject) {
    branch = branch->ParentObject();
  }
  return branch == &object ? &canvasObject : branch;
}

// A key that moves or presses the focus, pressed this frame without Ctrl or Alt: those chords belong to the
// window and the game (Alt+Enter is the full screen, Ctrl+Z the undo).
bool NavigationKeyDown(KeyCode key) {
  // Shift is let through, because Process reads it to make Tab go backwards.
  const KeyModifiers modifiers = Input::GetKeyDownModifiers(key);
  return Input::GetKeyDown(key) && !modifiers.ctrl && !modifiers.alt;
}

Rect ScreenRectOf(const Selectable& widget) {
  return widget.GetComponent<RectTransform>()->GetScreenRect();
}

}  // namespace

// Two passes per canvas: the first finds the branch of the last navigable widget, the second
// gathers that branch's navigable widgets in hierarchy order. The first canvas from the top that
// has any ends the search, so widgets on lower canvases cannot be reached. With none anywhere,
// `out` stays empty.
void KeyboardNavigation::CollectScope(std::vector<Selectable*>& out) {
  out.clear();
  static std::vector<Canvas*> canvases;
  static std::vector<Selectable*> widgets;
  Canvas::CollectDrawOrder(canvases);
  for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
    const GameObject& canvasObject = (*c)->gameObject();
    widgets.clear();
    canvasObject.GetComponentsInChildren<Selectable>(widgets);
    const GameObject* topBranch = nullptr;
    for (const Selectable* widget : widgets) {
      if (Navigable(*widget)) {
        topBranch = BranchOf(widget->gameObject(), canvasObject);
      }
    }
    if (topBranch == nullptr) {
      continue;
    }
    for (Selectable* widget : widgets) {
      if (Navigable(*widget) && BranchOf(widget->gameObject(), canvasObject) == topBranch) {
        out.push_back(widget);
      }
    }
    return;
  }
}

int KeyboardNavigation::PickInDirection(const std::vector<Rect>& rects, int from, const Vector2& direction) {
  const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
  if (from < 0 || from >= static_cast<int>(rects.size()) || length <= 0.0f) {
    return -1;
  }
  // Scaling to unit length keeps the distances below in pixels, also for a diagonal made by two
  // arrows at once.
  const Vector2 dir = direction * (1.0f / length);
  const Vector2 origin = rects[static_cast<std::size_t>(from)].center();
  int best = -1;
  float bestScore = 0.0f;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) == from) {
      continue;
    }
    const Vector2 d = rects[i].center() - origin;
    const float ahead = d.x * dir.x + d.y * dir.y;
    // Needs more than a pixel ahead, so widgets level with the origin or behind it are no
    // candidates.
    if (ahead <= 1.0f) {
      continue;
    }
    const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
    // Going right, a centre 100 ahead and level scores 100, while one 60 ahead and 30 aside scores
    // 60 + 2 * 30 = 120 and loses. On equal scores the earlier index stays.
    const float score = ahead + 2.0f * aside;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

void KeyboardNavigation::ReadingOrder(const std::vector<Rect>& rects, std::vector<int>& out) {
  out.resize(rects.size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    out[i] = static_cast<int>(i);
  }
  const auto sameRow = [&rects](int a, int b) {
    const Rect& ra = rects[static_cast<std::size_t>(a)];
    const Rect& rb = rects[static_cast<std::size_t>(b)];
    // With heights 40 and 60 the limit is 20 pixels: centres 15 apart share a row, centres 20
    // apart do not.
    return std::fabs(ra.center().y - rb.center().y) < 0.5f * std::min(ra.height, rb.height);
  };
  // Insertion sort: stable, allocation-free, and a panel has only a handful of widgets.
  const auto before = [&](int a, int b) {
    const Rect& ra = rects[static_cast<std::size_t>(a)];
    const Rect& rb = rects[static_cast<std::size_t>(b)];
    if (sameRow(a, b)) {
      return ra.center().x < rb.center().x;
    }
    return ra.center().y > rb.center().y;
  };
  // For centres (300, 500), (100, 505) and (200, 400), all 40 high, the result is 1, 0, 2: the
  // first two share a row and go by x, the third lies lower.
  for (std::size_t i = 1; i < out.size(); ++i) {
    const int moving = out[i];
    std::size_t j = i;
    while (j > 0 && before(moving, out[j - 1])) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = moving;
  }
}

Selectable* KeyboardNavigation::selected() const {
  return selected_.Get();
}

Selectable* KeyboardNavigation::focused() const {
  Selectable* widget = selected_.Get();
  if (!shown_ || widget == nullptr || !Navigable(*widget)) {
    return nullptr;
  }
  // Only the scope as it is now counts, so a widget covered by a newly opened panel is not
  // reported even before Process moves the focus.
  static std::vector<Selectable*> scope;
  CollectScope(scope);
  return std::find(scope.begin(), scope.end(), widget) != scope.end() ? widget : nullptr;
}

// A null widget clears the selection and hides the focus, whatever `show` says.
void KeyboardNavigation::Select(Selectable* widget, bool show) {
  selected_ = widget != nullptr ? ComponentHandle<Selectable>(widget->gameObject().handle(), widget)
                                : ComponentHandle<Selectable>();
  shown_ = show && widget != nullptr;
}

void KeyboardNavigation::Process() {
  ownsKeys_ = false;
  bool anyKey = false;
  for (int k = 0; k < static_cast<int>(KeyCode::Count) && !anyKey; ++k) {
    anyKey = Input::GetKeyDown(static_cast<KeyCode>(k));
  }
  // With no key down and no focus showing there is nothing to update, so the scope is not
  // collected on idle frames.
  if (!anyKey && !shown_) {
    return;
  }
  CollectScope(scope_);
  // Leaves the selection and shown_ alone, so the focus resumes once widgets appear again.
  if (scope_.empty()) {
    return;
  }
  ownsKeys_ = anyKey;
  rects_.clear();
  for (const Selectable* widget : scope_) {
    rects_.push_back(ScreenRectOf(*widget));
  }
  // rects_ runs parallel to scope_, and order_ holds indices into both; Move and Cycle depend on
  // these lists being filled for this frame.
  ReadingOrder(rects_, order_);
  const auto inScope = [this](const Selectable* widget) {
    return widget != nullptr && std::find(scope_.begin(), scope_.end(), widget) != scope_.end();
  };
  Selectable* current = selected_.Get();
  if (shown_ && !inScope(current)) {
    // A panel opened or closed while the keyboard is in use: the focus follows into it, back onto the
    // widget it came from when that one is there again.
    Selectable* back = previous_.Get();
    // `back` was read first because this overwrites it. Opening a panel over A stores A and
    // selects, say, B; closing it finds A in scope again and swaps them. A key pressed in this
    // frame does nothing more, though it counts as owned.
    previous_ = selected_;
    Select(inScope(back) ? back : scope_[static_cast<std::size_t>(order_.front())], true);
    return;
  }
  if (!anyKey) {
    return;
  }
  const bool tab = NavigationKeyDown(KeyCode::Tab);
  const bool submit = NavigationKeyDown(KeyCode::Return) || NavigationKeyDown(KeyCode::Space);
  // Opposite arrows pressed together cancel to zero and count as no direction.
  Vector2 direction(0.0f);
  if (NavigationKeyDown(KeyCode::Left)) {
    direction.x -= 1.0f;
  }
  if (NavigationKeyDown(KeyCode::Right)) {
    direction.x += 1.0f;
  }
  if (NavigationKeyDown(KeyCode::Up)) {
    direction.y += 1.0f;
  }
  if (NavigationKeyDown(KeyCode::Down)) {
    direction.y -= 1.0f;
  }
  if (!tab && !submit && direction == Vector2(0.0f)) {
    return;
  }
  if (!shown_) {
    // The first key only shows where the focus is.
    Select(inScope(current) ? current : scope_[static_cast<std::size_t>(order_.front())], true);
    return;
  }
  // From here `current` is in scope and so not null, as the check above has returned otherwise.
  // When several keys go down together, Tab wins over arrows and arrows over submit.
  if (tab) {
    Cycle(Input::GetKeyDownModifiers(KeyCode::Tab).shift);
  } else if (direction != Vector2(0.0f)) {
    // Only a purely horizontal move is offered to the widget; when it returns true the focus
    // stays.
    if (direction.y == 0.0f && current->OnMoveSideways(direction.x > 0.0f ? 1 : -1)) {
      return;
    }
    Move(direction);
  } else if (submit) {
    current->OnSubmit();
  }
}

void KeyboardNavigation::Move(const Vector2& direction) {
  const auto from = std::find(scope_.begin(), scope_.end(), selected_.Get()) - scope_.begin();
  const int next = PickInDirection(rects_, static_cast<int>(from), direction);
  // With no widget that way the focus stays where it is; arrows do not wrap.
  if (next >= 0) {
    Select(scope_[static_cast<std::size_t>(next)], true);
  }
}

void KeyboardNavigation::Cycle(bool backwards) {
  const int from = static_cast<int>(std::find(scope_.begin(), scope_.end(), selected_.Get()) - scope_.begin());
  const int count = static_cast<int>(order_.size());
  const int at = static_cast<int>(std::find(order_.begin(), order_.end(), from) - order_.begin());
  // Adding count - 1 steps back without a negative remainder. With order_ 2, 0, 1 and widget 0
  // selected, `at` is 1: forwards gives position 2, widget 1; backwards gives (1 + 2) % 3 = 0,
  // widget 2.
  const int next = (at + (backwards ? count - 1 : 1)) % count;
  Select(scope_[static_cast<std::size_t>(order_[static_cast<std::size_t>(next)])], true);
}

}  // namespace engine
