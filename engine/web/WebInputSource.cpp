// The page's pointer, touch, wheel, keyboard and gamepad events to engine::Input.
#include "engine/web/WebInputSource.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/Screen.h"

namespace engine {
namespace {

using Kind = WebInputSource::Event::Kind;

// The browser's buttons (0 left, 1 middle, 2 right) to Input's (0 left, 1 right, 2 middle).
int MouseButtonIndex(unsigned short button) {
  switch (button) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 1:
      return 2;
    default:
      return -1;
  }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* source = static_cast<WebInputSource*>(user);
  WebInputSource::Event event;
  event.css = Vector2(static_cast<float>(e->targetX), static_cast<float>(e->targetY));
  event.id = MouseButtonIndex(e->button);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    event.kind = Kind::MouseMove;
  } else if (event.id < 0) {
    return EM_FALSE;
  } else {
    event.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Kind::MouseDown : Kind::MouseUp;
  }
  source->Push(event);
  return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
  // Steps as SDL counts them in a browser: 100 pixels, 3 lines or a page make one, positive away from
  // the player.
  double scale = 1.0 / 100.0;
  if (e->deltaMode == DOM_DELTA_LINE) {
    scale = 1.0 / 3.0;
  } else if (e->deltaMode == DOM_DELTA_PAGE) {
    scale = 80.0;
  }
  WebInputSource::Event event;
  event.kind = Kind::Wheel;
  event.wheel = Vector2(static_cast<float>(e->deltaX * scale), static_cast<float>(-e->deltaY * scale));
  static_cast<WebInputSource*>(user)->Push(event);
  return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* source = static_cast<WebInputSource*>(user);
  Kind kind = Kind::TouchMove;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
    kind = Kind::TouchBegin;
  } else if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
    kind = Kind::TouchEnd;
  } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
    kind = Kind::TouchCancel;
  }
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) {
      continue;
    }
    WebInputSource::Event event;
    event.kind = kind;
    event.id = static_cast<int>(t.identifier);
    event.css = Vector2(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
    source->Push(event);
  }
  return EM_TRUE;  // no mouse events made from the touches, no scrolling or zooming of the page
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
  if (e->repeat) {
    return WebInputSource::KeyForName(e->key) >= 0;
  }
  const int key = WebInputSource::KeyForName(e->key);
  if (key < 0) {
    return EM_FALSE;
  }
  WebInputSource::Event event;
  event.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
  event.id = key;
  static_cast<WebInputSource*>(user)->Push(event);
  // The page keeps its own keys (reload, the browser's full screen) and the game takes those it reads.
  return static_cast<KeyCode>(key) != KeyCode::F11 && static_cast<KeyCode>(key) != KeyCode::F12;
}

// Standard mapping of the Gamepad API: buttons by index, to the keys the desktop gives a controller's.
struct PadButton {
  int index;
  KeyCode key;
};
constexpr PadButton kPadButtons[] = {
    {0, KeyCode::Return}, {1, KeyCode::Escape}, {2, KeyCode::Space}, {3, KeyCode::H},   {5, KeyCode::Tab},
    {8, KeyCode::Escape}, {9, KeyCode::M},      {12, KeyCode::Up},   {13, KeyCode::Down}, {14, KeyCode::Left},
    {15, KeyCode::Right},
};
constexpr int kLeftShoulder = 4;
constexpr int kLeftTrigger = 6;
constexpr int kRightTrigger = 7;
// Analog controls (the left stick's four directions, the triggers) press at half way and release below
// 0.3, as on the desktop, so a stick resting near the middle never flickers.
constexpr float kPressAt = 0.5f;
constexpr float kReleaseAt = 0.3f;
// Slots of the pad state beyond the buttons: stick left, right, up, down.
constexpr int kStickSlot = 20;
// The slot of the Shift that the left shoulder holds.
constexpr int kShiftSlot = 16;

}  // namespace

WebInputSource::WebInputSource(std::string canvasSelector) : canvas_(std::move(canvasSelector)) {
  Listen(this);
}

WebInputSource::~WebInputSource() {
  Listen(nullptr);
}

// Registers the page's callbacks with `source`, or removes them with none.
void WebInputSource::Listen(WebInputSource* source) {
  const char* canvas = canvas_.c_str();
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  const bool on = source != nullptr;
  emscripten_set_mousedown_callback(canvas, source, EM_TRUE, on ? OnMouse : nullptr);
  emscripten_set_mouseup_callback(window, source, EM_TRUE, on ? OnMouse : nullptr);
  emscripten_set_mousemove_callback(canvas, source, EM_TRUE, on ? OnMouse : nullptr);
  emscripten_set_wheel_callback(canvas, source, EM_TRUE, on ? OnWheel : nullptr);
  emscripten_set_touchstart_callback(canvas, source, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_touchmove_callback(canvas, source, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_touchend_callback(canvas, source, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_touchcancel_callback(canvas, source, EM_TRUE, on ? OnTouch : nullptr);
  emscripten_set_keydown_callback(window, source, EM_TRUE, on ? OnKey : nullptr);
  emscripten_set_keyup_callback(window, source, EM_TRUE, on ? OnKey : nullptr);
}

int WebInputSource::KeyForName(const std::string& key) {
  struct Mapping {
    const char* name;
    KeyCode key;
  };
  static constexpr Mapping kMappings[] = {
      {"Escape", KeyCode::Escape}, {"BrowserBack", KeyCode::Escape}, {"GoBack", KeyCode::Escape},
      {" ", KeyCode::Space},       {"Enter", KeyCode::Return},       {"Backspace", KeyCode::Backspace},
      {"F12", KeyCode::F12},       {"ArrowLeft", KeyCode::Left},     {"ArrowRight", KeyCode::Right},
      {"ArrowUp", KeyCode::Up},    {"ArrowDown", KeyCode::Down},     {"w", KeyCode::W},
      {"a", KeyCode::A},           {"s", KeyCode::S},                {"d", KeyCode::D},
      {"Tab", KeyCode::Tab},       {"Shift", KeyCode::Shift},        {"Control", KeyCode::Ctrl},
      {"Alt", KeyCode::Alt},       {"r", KeyCode::R},                {"h", KeyCode::H},
      {"m", KeyCode::M},           {"c", KeyCode::C},                {"z", KeyCode::Z},
      {"y", KeyCode::Y},           {"Home", KeyCode::Home},          {"+", KeyCode::Plus},
      {"=", KeyCode::Plus},        {"-", KeyCode::Minus},            {"F11", KeyCode::F11},
  };
  // Letters are read whatever the case (Shift held, Caps Lock), as the desktop reads key symbols.
  std::string name = key;
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
    name[0] = static_cast<char>(name[0] - 'A' + 'a');
  }
  for (const Mapping& m : kMappings) {
    if (name == m.name) {
      return static_cast<int>(m.key);
    }
  }
  return -1;
}

Vector2 WebInputSource::ToScreen(const Vector2& css) const {
  return Vector2(css.x * pixelRatio_, static_cast<float>(Screen::height()) - css.y * pixelRatio_);
}

void WebInputSource::PressBack() {
  Event down;
  down.kind = Kind::KeyDown;
  down.id = static_cast<int>(KeyCode::Escape);
  Push(down);
  Event up = down;
  up.kind = Kind::KeyUp;
  Push(up);
}

void WebInputSource::Poll() {
  // Events held back last frame come first, in their order; once one event waits, every later one waits
  // behind it, so the order never changes.
  pending_.swap(deferred_);
  deferred_.clear();
  pending_.insert(pending_.end(), queue_.begin(), queue_.end());
  queue_.clear();
  for (const Event& event : pending_) {
    if (!deferred_.empty() || MustWaitForNextFrame(event)) {
      deferred_.push_back(event);
      continue;
    }
    Handle(event);
  }
  pending_.clear();
  PollGamepads();
}

bool WebInputSource::MustWaitForNextFrame(const Event& event) const {
  // A quick click, tap or key press can begin and end between two frames; the game would see the press
  // but never its release. Such a release is handed over on the next frame instead.
  switch (event.kind) {
    case Kind::MouseUp:
      return Input::GetMouseButtonDown(event.id);
    case Kind::KeyUp:
      return Input::GetKeyDown(static_cast<KeyCode>(event.id));
    case Kind::TouchEnd:
    case Kind::TouchCancel:
      return touches_.BeganThisFrame(event.id);
    default:
      return false;
  }
}

void WebInputSource::Handle(const Event& event) {
  const Vector2 position = ToScreen(event.css);
  switch (event.kind) {
    case Kind::MouseMove:
      Input::SetMousePosition(position);
      return;
    case Kind::MouseDown:
      Input::SetMousePosition(position);
      Input::PressMouseButton(event.id);
      return;
    case Kind::MouseUp:
      Input::SetMousePosition(position);
      Input::ReleaseMouseButton(event.id);
      return;
    case Kind::Wheel:
      Input::AddScroll(event.wheel);
      return;
    case Kind::KeyDown:
      Input::PressKey(static_cast<KeyCode>(event.id));
      return;
    case Kind::KeyUp:
      Input::ReleaseKey(static_cast<KeyCode>(event.id));
      return;
    case Kind::TouchBegin:
      touches_.Down(event.id, position);
      return;
    case Kind::TouchMove:
      touches_.Move(event.id, position);
      return;
    case Kind::TouchEnd:
    case Kind::TouchCancel:
      touches_.Up(event.id, position, event.kind == Kind::TouchCancel);
      return;
  }
}

void WebInputSource::PollGamepads() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
    return;
  }
  const int count = std::max(0, emscripten_get_num_gamepads());
  padState_.resize(static_cast<std::size_t>(count));
  const auto set = [this](bool& held, bool now, KeyCode key) {
    if (held == now) {
      return;
    }
    held = now;
    int& holds = padHolds_[static_cast<std::size_t>(key)];
    if (now && holds++ == 0) {
      Input::PressKey(key);
    } else if (!now && --holds == 0) {
      Input::ReleaseKey(key);
    }
  };
  for (int pad = 0; pad < count; ++pad) {
    EmscriptenGamepadEvent state;
    std::array<bool, 24>& held = padState_[static_cast<std::size_t>(pad)];
    const bool connected = emscripten_get_gamepad_status(pad, &state) == EMSCRIPTEN_RESULT_SUCCESS &&
                           state.connected && std::strcmp(state.mapping, "standard") == 0;
    const auto button = [&](int index) { return connected && index < state.numButtons && state.digitalButton[index]; };
    const auto analog = [&](int slot, double amount) {
      return connected && amount >= (held[static_cast<std::size_t>(slot)] ? kReleaseAt : kPressAt);
    };
    for (const PadButton& b : kPadButtons) {
      set(held[static_cast<std::size_t>(b.index)], button(b.index), b.key);
    }
    // The left shoulder is Shift+Tab: Shift first on the way down and last on the way up.
    const bool shoulder = button(kLeftShoulder);
    if (shoulder) {
      set(held[kShiftSlot], true, KeyCode::Shift);
    }
    set(held[kLeftShoulder], shoulder, KeyCode::Tab);
    if (!shoulder) {
      set(held[kShiftSlot], false, KeyCode::Shift);
    }
    const double leftTrigger = connected && kLeftTrigger < state.numButtons ? state.analogButton[kLeftTrigger] : 0.0;
    const double rightTrigger = connected && kRightTrigger < state.numButtons ? state.analogButton[kRightTrigger] : 0.0;
    set(held[kLeftTrigger], analog(kLeftTrigger, leftTrigger), KeyCode::Minus);
    set(held[kRightTrigger], analog(kRightTrigger, rightTrigger), KeyCode::Plus);
    const double x = connected && state.numAxes > 0 ? state.axis[0] : 0.0;
    const double y = connected && state.numAxes > 1 ? state.axis[1] : 0.0;  // grows downwards
    set(held[kStickSlot + 0], analog(kStickSlot + 0, -x), KeyCode::Left);
    set(held[kStickSlot + 1], analog(kStickSlot + 1, x), KeyCode::Right);
    set(held[kStickSlot + 2], analog(kStickSlot + 2, -y), KeyCode::Up);
    set(held[kStickSlot + 3], analog(kStickSlot + 3, y), KeyCode::Down);
  }
}

}  // namespace engine
