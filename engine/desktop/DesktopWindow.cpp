// Opening the window and its GL context.
#include "engine/desktop/DesktopWindow.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

constexpr const char* kNoDisplay = "No display: set DISPLAY, or use --headless / replay";

// Whether the player named this video driver in SDL_VIDEODRIVER (a comma-separated list, any case).
bool DriverAskedFor(std::string_view driver) {
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  std::string_view list = asked != nullptr ? asked : "";
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view entry = list.substr(0, comma);
    if (entry.size() == driver.size() && SDL_strncasecmp(entry.data(), driver.data(), driver.size()) == 0) {
      return true;
    }
    list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
  }
  return false;
}

// SDL falls back to a driver that shows nothing when no display answers; the game would then run
// invisibly. Such a driver is used only when asked for by name (screenshots and tests ask for "offscreen").
bool ShowsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy";
}

bool HasDisplayVariable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = SDL_getenv(name);
    if (value != nullptr && *value != '\0') {
      return true;
    }
  }
  return false;
}

// SDL's video stays initialised, with the GL library loaded, until the process ends: unloading the driver
// gains nothing at exit, and reopening a window (tests do) would load it all again.
bool EnsureVideo() {
  static const bool ready = [] {
    // The mouse is never turned into touches; touches turned into mouse events are recognised and skipped.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // OpenGL ES through EGL on every video driver, as on phones.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error(HasDisplayVariable() ? std::string("Cannot start SDL video: ") + SDL_GetError() : kNoDisplay);
      return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && ShowsNothing(driver) && !DriverAskedFor(driver)) {
      Log::Error(kNoDisplay);
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      Log::Error(std::string("Cannot load the OpenGL ES library: ") + SDL_GetError());
      return false;
    }
    return true;
  }();
  return ready;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// The leak checker's view of the system libraries behind the window: Mesa's GL driver and LLVM keep
// allocations past a context's deletion, and D-Bus (which SDL opens on X11) and fontconfig keep theirs for
// the process. None of them is ours to free; here, next to the code that loads them, they are set aside.
extern "C" const char* __lsan_default_suppressions();   // NOLINT(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libEGL_mesa\n"
         "leak:libdbus-1.so\n"
         "leak:libfontconfig.so\n";
}
#endif

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options) {
  if (!EnsureVideo()) {
    return nullptr;
  }
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        std::max(options.width, 1), std::max(options.height, 1), flags);
  if (window == nullptr) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    Log::Error(std::string("Cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    return nullptr;
  }
  // Frames are paced by the game's own timer, not by waiting for the display.
  SDL_GL_SetSwapInterval(0);
  std::unique_ptr<DesktopWindow> result(new DesktopWindow(window, context));
  result->UpdateScreenSize();
  float dpi = 0.0f;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) {
    Screen::SetDpi(dpi);
  }
  return result;
}

DesktopWindow::DesktopWindow(SDL_Window* window, void* context) : window_(window), context_(context) {
  const char* driver = SDL_GetCurrentVideoDriver();
  flushBeforeSwap_ = driver != nullptr && std::string_view(driver) == "offscreen";
  // SDL has just made the new context current on this window.
  eglDisplay_ = eglGetCurrentDisplay();
  eglSurface_ = eglGetCurrentSurface(EGL_DRAW);
}

DesktopWindow::~DesktopWindow() {
  SDL_GL_MakeCurrent(window_, nullptr);
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
}

void DesktopWindow::Swap() {
  if (flushBeforeSwap_) {
    // SDL's offscreen driver never waits for a frame to be drawn, so without this every frame's queued
    // work piles up (about half a megabyte a frame).
    glFinish();
  }
  SDL_GL_SwapWindow(window_);
}

void DesktopWindow::MakeCurrent() {
  SDL_GL_MakeCurrent(window_, context_);
}

bool DesktopWindow::SurfaceSize(int& width, int& height) const {
  if (eglDisplay_ == EGL_NO_DISPLAY || eglSurface_ == EGL_NO_SURFACE) {
    return false;
  }
  EGLint w = 0;
  EGLint h = 0;
  if (eglQuerySurface(eglDisplay_, eglSurface_, EGL_WIDTH, &w) != EGL_TRUE ||
      eglQuerySurface(eglDisplay_, eglSurface_, EGL_HEIGHT, &h) != EGL_TRUE || w <= 0 || h <= 0) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

void DesktopWindow::UpdateScreenSize() {
  int pointsWidth = 1;
  int pointsHeight = 1;
  int sdlWidth = 1;
  int sdlHeight = 1;
  SDL_GetWindowSize(window_, &pointsWidth, &pointsHeight);
  SDL_GL_GetDrawableSize(window_, &sdlWidth, &sdlHeight);
  sdlWidth = std::max(sdlWidth, 1);
  sdlHeight = std::max(sdlHeight, 1);
  // SDL's own two sizes give the screen's density; the surface gives the pixels there really are.
  pixelsPerPointX_ = static_cast<float>(sdlWidth) / static_cast<float>(std::max(pointsWidth, 1));
  pixelsPerPointY_ = static_cast<float>(sdlHeight) / static_cast<float>(std::max(pointsHeight, 1));
  if (!SurfaceSize(drawableWidth_, drawableHeight_)) {
    drawableWidth_ = sdlWidth;
    drawableHeight_ = sdlHeight;
  }
  Screen::SetSizeFollowingShape(drawableWidth_, drawableHeight_);
}

void DesktopWindow::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateScreenSize();
}

bool DesktopWindow::IsFullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

unsigned DesktopWindow::id() const {
  return SDL_GetWindowID(window_);
}

}  // namespace engine
