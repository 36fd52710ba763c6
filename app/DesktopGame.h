// The windowed play loop: window, renderer, input, interface events and sound around one runtime, frames
// paced at the target rate until the player quits, or a fixed number of frames ending in a screenshot.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

namespace app {

struct DesktopOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  // With a screenshot path the run renders `frames` frames (at least one) with the fixed step, writes a PNG
  // of the last one and ends; without one it plays until the window closes or the game quits.
  std::optional<std::filesystem::path> screenshot;
  int frames = 1;
  bool sound = true;
  // Configures the runtime's scenes (SceneManager::Configure) and loads the first one. Called once the
  // window, renderer and services exist; false ends the run with exit code 1 (the reason already logged).
  std::function<bool(engine::Runtime& runtime)> setUpScenes;
  // The campaign's level files, scene 1 first: the level selection's pictures are made from them.
  std::vector<std::filesystem::path> levelFiles;
};

// Returns the process exit code: 0 after a normal quit or a written screenshot, 1 when the window, the
// renderer, the scenes or the screenshot failed.
int RunDesktopGame(const DesktopOptions& options);

// Draws the runtime's scenes once, as they stand, in an offscreen window of the screen's size, and writes
// the picture as a PNG; false (the reason logged) when no window, renderer or file could be had.
// The level selection's pictures of `levelFiles` are made first.
bool WriteReplayScreenshot(engine::Runtime& runtime, const std::filesystem::path& path,
                           const std::vector<std::filesystem::path>& levelFiles);

// "WxH" with both sides between 1 and 16384, e.g. "1280x720".
bool ParseWindowSize(std::string_view text, int& width, int& height);

}  // namespace app
