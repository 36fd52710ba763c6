// The game's SDL2 window with its OpenGL ES 3.0 context (through EGL). The screen's size is the drawable
// size in pixels, as the window's surface really has it, and its orientation follows the window's shape
// (taller than wide is portrait).
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  std::string title = "Bracken Marches";
};

class DesktopWindow {
 public:
  // Null (after logging why) when SDL's video, the window or an OpenGL ES 3.0 context cannot be had.
  static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options);
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;
  ~DesktopWindow();

  void Swap();
  // Makes this window's GL context the current one (after another window's took over).
  void MakeCurrent();
  // Reads the drawable size and hands it to Screen (size and orientation). Called on open, on every resize
  // and after every change of the full screen. The size is the one of the surface drawn on, not SDL's
  // idea of it: without a window manager, SDL takes the full screen's size for granted although the
  // window keeps its own.
  void UpdateScreenSize();
  void SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;

  SDL_Window* sdl() const { return window_; }
  unsigned id() const;
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Window coordinates (SDL's points) to drawable pixels; above 1 on high-density screens.
  float pixelsPerPointX() const { return pixelsPerPointX_; }
  float pixelsPerPointY() const { return pixelsPerPointY_; }

 private:
  DesktopWindow(SDL_Window* window, void* context);

  // The surface's size in pixels, or false when EGL cannot tell it.
  bool SurfaceSize(int& width, int& height) const;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  // The EGL display and surface behind the window, taken while its context was current.
  void* eglDisplay_ = nullptr;
  void* eglSurface_ = nullptr;
  bool flushBeforeSwap_ = false;  // waits for the frame to be drawn before each swap
  int drawableWidth_ = 1;
  int drawableHeight_ = 1;
  float pixelsPerPointX_ = 1.0f;
  float pixelsPerPointY_ = 1.0f;
};

}  // namespace engine
