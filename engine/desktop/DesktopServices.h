// The desktop's application services: quitting on window close, focus and pause notifications from window
// and lifecycle events (the preference store saved on losing either), resizes handed to the screen, and
// opening URLs with SDL (no shell involved).
#pragma once

#include <SDL2/SDL_events.h>

#include <string>

#include "engine/platform/AppLifecycle.h"

namespace engine {

class DesktopWindow;
class Runtime;
class SdlInputSource;

class DesktopServices {
 public:
  // Becomes the input source's listener for the events that are not input, and installs the URL handler.
  DesktopServices(Runtime& runtime, DesktopWindow& window, SdlInputSource& input);
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;
  // Restores the logging URL handler and detaches from the input source.
  ~DesktopServices();

  void HandleEvent(const SDL_Event& event);

  // Only web pages and store pages are handed to the system; anything else is logged and refused.
  static bool IsOpenableURL(const std::string& url);
  static void OpenURL(const std::string& url);

  bool paused() const { return lifecycle_.paused(); }
  bool focused() const { return lifecycle_.focused(); }

 private:
  void SetPaused(bool paused);
  void SetFocused(bool focused);

  DesktopWindow& window_;
  SdlInputSource& input_;
  AppLifecycle lifecycle_;
};

}  // namespace engine
