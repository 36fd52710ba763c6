// The page's application services: pause and focus from the page's visibility and focus (sound stops while
// the page is hidden), pages opened in a new tab (a store address becomes the store's web page), the
// rotation lock through the Screen Orientation API where the browser has one, full screen on request, and
// the browser's Back as the game's back key, and the player's files handed in and out (the file picker,
// downloads).
#pragma once

#include <string>

#include "engine/platform/AppLifecycle.h"

namespace engine {

class Runtime;
class WebInputSource;

class WebServices {
 public:
  WebServices(Runtime& runtime, WebInputSource& input);
  WebServices(const WebServices&) = delete;
  WebServices& operator=(const WebServices&) = delete;
  ~WebServices();

  // The address a browser opens for the game's URL: web pages as they are, a store address
  // ("market://details?id=…") as the store's web page; empty for anything else, which is refused.
  static std::string BrowserAddress(const std::string& url);
  static void OpenURL(const std::string& url);
  // Switches between the page and the full screen (at the next gesture when the browser asks for one).
  void ToggleFullscreen();

  void SetPaused(bool paused);
  void SetFocused(bool focused);
  // The browser's Back came: the game sees the back key.
  void Back();

  bool paused() const { return lifecycle_.paused(); }

 private:
  WebInputSource& input_;
  AppLifecycle lifecycle_;
};

}  // namespace engine
