// The page's canvas with its WebGL 2 context: the drawing buffer follows the element's size on the page at
// the device's pixel ratio (resizes, orientation changes, zoom), and the screen's size follows it.
#pragma once

#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>

namespace engine {

class WebCanvas {
 public:
  // Makes a WebGL 2 context on the canvas named by the CSS selector current; nothing when the browser has
  // no WebGL 2 (logged).
  static std::unique_ptr<WebCanvas> Open(const std::string& selector);
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;
  ~WebCanvas();

  // Sizes the drawing buffer to the element's CSS size times the pixel ratio and hands it to Screen.
  // True when the size changed.
  bool UpdateSize();
  // The screen's pixels per CSS pixel.
  float pixelRatio() const { return pixelRatio_; }
  const std::string& selector() const { return selector_; }

 private:
  WebCanvas(std::string selector, EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context);

  std::string selector_;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_;
  int width_ = 0;
  int height_ = 0;
  float pixelRatio_ = 1.0f;
};

}  // namespace engine
