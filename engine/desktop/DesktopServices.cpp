// Window and lifecycle events to application services.
#include "engine/desktop/DesktopServices.h"

#include <SDL2/SDL.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SdlOrientation.h"
#include "engine/desktop/SdlInputSource.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

// Connects SDL's non-input events to the application. The input source passes events it does not
// handle itself to the listener set here, and HandleEvent turns them into a quit, a pause or focus
// change in the lifecycle object, or a new screen size. The listener holds this object and the
// orientation backend holds the raw SDL window, so the destructor detaches both, and the window
// and input source must outlive this object.
DesktopServices::DesktopServices(Runtime& runtime, DesktopWindow& window, SdlInputSource& input)
    : window_(window), input_(input), lifecycle_(runtime) {
  input_.SetEventListener([this](const SDL_Event& event) { HandleEvent(event); });
  input_.SetPixelsPerPoint(window_.pixelsPerPointX(), window_.pixelsPerPointY());
  Application::SetOpenURLHandler(&DesktopServices::OpenURL);
  SDL_Window* sdlWindow = window_.sdl();
  OrientationSettings::SetBackend(
      [sdlWindow](const OrientationSettings::Settings& settings) { SdlOrientation::Apply(sdlWindow, settings); });
}

DesktopServices::~DesktopServices() {
  AudioSystem::Current().SetSuspended(false);
  input_.SetEventListener(nullptr);
  Application::SetOpenURLHandler(nullptr);
  OrientationSettings::SetBackend(nullptr);
}

void DesktopServices::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      Application::Quit();
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(false);
      return;
    case SDL_WINDOWEVENT:
      break;
    default:
      return;
  }
  // Quit and background events carry no window id and were dealt with above; from here on, events
  // of other windows are ignored.
  if (event.window.windowID != window_.id()) {
    return;
  }
  switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      Application::Quit();
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
      window_.UpdateScreenSize();
      // Must follow UpdateScreenSize, which recomputes the ratio: 1280 points over 2560 pixels
      // gives 2, so a mouse x of 100 becomes 200.
      input_.SetPixelsPerPoint(window_.pixelsPerPointX(), window_.pixelsPerPointY());
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      SetFocused(true);
      return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      SetFocused(false);
      return;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      SetPaused(true);
      return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      SetPaused(false);
      return;
    default:
      return;
  }
}

void DesktopServices::SetPaused(bool paused) {
  lifecycle_.SetPaused(paused);
}

void DesktopServices::SetFocused(bool focused) {
  lifecycle_.SetFocused(focused);
}

bool DesktopServices::IsOpenableURL(const std::string& url) {
  const auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
  if (!(startsWith("https://") || startsWith("http://") || startsWith("market://"))) {
    return false;
  }
  // Control characters and spaces never belong in a URL handed to another program.
  for (const char c : url) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be -61 and fail the test below; as
    // unsigned it is 195 and passes.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

void DesktopServices::OpenURL(const std::string& url) {
  if (!IsOpenableURL(url)) {
    Log::Warning("Refusing to open \"" + url + "\": only web and store addresses are opened");
    return;
  }
  // Zero means only that the request was handed over, not that a page loaded.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Cannot open \"" + url + "\": " + SDL_GetError());
    return;
  }
  Log::Info("Opened " + url);
}

}  // namespace engine
