// The canvas, its WebGL 2 context and its size.
#include "engine/web/WebCanvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {

// Creates the WebGL 2 context for the canvas that the selector names, and keeps the canvas's pixel
// size in step with its size on the page. The object owns the context and destroys it with itself.
// UpdateSize runs once on opening and reports later changes whenever it is called again.
std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_TRUE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (context <= 0) {
    Log::Error("This browser gives the page no WebGL 2: the game cannot draw");
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<WebCanvas> canvas(new WebCanvas(selector, context));
  canvas->UpdateSize();
  return canvas;
}

WebCanvas::WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context)
    : selector_(std::move(selector)), context_(context) {}

WebCanvas::~WebCanvas() {
  emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::UpdateSize() {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.25);
  // At least one pixel, even while the page gives the canvas no size.
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  // The ratio after rounding: 300.5 CSS pixels at 1.5 give 451 pixels, so about 1.5008 is stored.
  // Without a width the device's ratio stands in, which avoids dividing by zero.
  pixelRatio_ = cssWidth > 0.0 ? static_cast<float>(width / cssWidth) : static_cast<float>(ratio);
  // Setting a canvas's size clears its picture, even to the same values, so an unchanged size
  // stops here.
  if (width == width_ && height == height_) {
    return false;
  }
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(selector_.c_str(), width, height);
  Screen::SetSizeFollowingShape(width, height);
  Screen::SetDpi(static_cast<float>(96.0 * ratio));
  return true;
}

}  // namespace engine
