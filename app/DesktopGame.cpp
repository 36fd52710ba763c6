// The windowed play loop.
#include "app/DesktopGame.h"

#include <charconv>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "app/LevelPreviews.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/desktop/DesktopServices.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/FramePacer.h"
#include "engine/input/Input.h"
#include "engine/desktop/SdlInputSource.h"
#include "engine/platform/Application.h"
#include "engine/render/PngWriter.h"
#include "engine/render/gles3/FontLocator.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundRecipes.h"
#include "game/hints/UndoManager.h"
#include "game/models/GameModels.h"
#include "game/ui/LevelSelectionPanel.h"

namespace app {
namespace {

constexpr int kMaxWindowSide = 16384;

bool ParseSide(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && ptr == end && out >= 1 && out <= kMaxWindowSide;
}

bool WriteScreenshot(const engine::GlesRenderer& renderer, const std::filesystem::path& path) {
  std::string error;
  if (!engine::PngWriter::Write(renderer.CaptureFrame(), path, &error)) {
    engine::Log::Error("Cannot write the screenshot " + path.string() + ": " + error);
    return false;
  }
  engine::Log::Tell("Screenshot written to " + path.string());
  return true;
}

// Sound plays through OpenAL while the run lasts and goes back to the null backend before the runtime ends.
class SoundScope {
 public:
  // `backend` is the OpenAL backend being opened, or no future for a run without sound.
  explicit SoundScope(std::future<std::unique_ptr<engine::AudioBackend>> backend) : enabled_(backend.valid()) {
    if (enabled_) {
      engine::AudioSystem::Current().SetBackend(backend.get());
    }
  }
  SoundScope(const SoundScope&) = delete;
  SoundScope& operator=(const SoundScope&) = delete;
  ~SoundScope() {
    if (enabled_ && engine::AudioSystem::Exists()) {
      engine::AudioSystem::Current().SetBackend(nullptr);
    }
  }

 private:
  bool enabled_;
};

// F11, or Alt+Enter, switches between the window and the full screen.
void ToggleFullscreenOnKeys(engine::DesktopWindow& window) {
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::F11) || Input::GetKeyDownModifiers(KeyCode::Return).alt) {
    window.SetFullscreen(!window.IsFullscreen());
  }
}

}  // namespace

bool ParseWindowSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) {
    return false;
  }
  int w = 0;
  int h = 0;
  if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

bool WriteReplayScreenshot(engine::Runtime& runtime, const std::filesystem::path& path,
                           const std::vector<std::filesystem::path>& levelFiles) {
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  game::GameModels::RegisterAll();
  engine::WindowOptions windowOptions;
  windowOptions.width = width;
  windowOptions.height = height;
  std::unique_ptr<engine::DesktopWindow> window = engine::DesktopWindow::Open(windowOptions);
  if (window == nullptr) {
    return false;
  }
  // The window keeps the run's screen: a turned screen stays turned.
  engine::Screen::SetSize(width, height);
  engine::GlesRenderer renderer;
  if (!renderer.valid()) {
    return false;
  }
  // The pictures are shown only by the main menu's level selection: a level's screenshot makes none.
  if (runtime.scenes().GetActiveSceneIndex() == 0) {
    LevelPreviews previews(levelFiles);
    previews.MakeAll(renderer);
  }
  // The level selection's entries take their pictures on their next step.
  for (engine::Scene* scene : {&runtime.scenes().persistentScene(), &runtime.scenes().activeScene()}) {
    std::vector<game::LevelSelectionPanel*> entries;
    scene->FindObjectsOfType(entries);
    for (game::LevelSelectionPanel* entry : entries) {
      entry->Update();
    }
  }
  renderer.RenderFrame(runtime);
  return WriteScreenshot(renderer, path);
}

int RunDesktopGame(const DesktopOptions& options) {
  // While the window and the GL context open, the sounds are made and the sound device is opened.
  std::future<std::unique_ptr<engine::AudioBackend>> audio;
  if (options.sound) {
    game::SoundRecipes::PrepareInBackground();
    audio = engine::OpenALAudioBackend::CreateInBackground();
  }
  // The models are built and their sprites painted on another thread meanwhile too: nothing reads the
  // model libraries before the wait below (the window and the renderer's set-up do not), and on every way
  // out the future waits for that thread.
  std::future<void> models = std::async(std::launch::async, &game::GameModels::RegisterAll);
  engine::FontLocator::PrepareInBackground();  // and fontconfig looks up the typeface
  engine::Runtime runtime;
  engine::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  std::unique_ptr<engine::DesktopWindow> window = engine::DesktopWindow::Open(windowOptions);
  if (window == nullptr) {
    return 1;
  }
  engine::GlesRenderer renderer;
  if (!renderer.valid()) {
    return 1;
  }
  models.get();
  engine::SdlInputSource input;
  engine::DesktopServices services(runtime, *window, input);
  engine::EventSystem events(runtime);
  const SoundScope sound(std::move(audio));
  runtime.SetInputSource(&input);
  runtime.SetRenderer(&renderer);

  int result = 0;
  engine::Application::ResetQuit();
  if (!options.setUpScenes || !options.setUpScenes(runtime)) {
    engine::Log::Error("The game's scenes could not be set up");
    result = 1;
  } else if (options.screenshot) {
    // A fixed step makes the picture the same on every machine, however fast it draws.
    const int frames = options.frames > 0 ? options.frames : 1;
    // The pictures are made before the first frame that shows the main menu (the level selection is
    // there), so a screenshot of a level starts as fast as the level itself.
    LevelPreviews previews(options.levelFiles);
    result = 1;
    for (int i = 0; i < frames; ++i) {
      if (!previews.done() && runtime.scenes().GetActiveSceneIndex() == 0) {
        previews.MakeAll(renderer);
      }
      runtime.Frame(engine::Runtime::kFixedStep);
      game::UndoManager::BetweenFrames();
      if (i + 1 == frames) {
        result = WriteScreenshot(renderer, *options.screenshot) ? 0 : 1;
      } else if (engine::Application::IsQuitRequested()) {
        engine::Log::Error("The game quit after " + std::to_string(i + 1) + " of " + std::to_string(frames) +
                           " frames: no screenshot written");
        break;
      }
      window->Swap();
    }
  } else {
    engine::FramePacer pacer;
    LevelPreviews previews(options.levelFiles);
    // The pictures are made once the game has started, one level at a time between frames.
    constexpr int kFramesBeforePictures = 30;
    int frame = 0;
    while (!engine::Application::IsQuitRequested()) {
      if (++frame > kFramesBeforePictures && !previews.done()) {
        previews.Step(renderer);
      }
      runtime.Frame(pacer.WaitForNextFrame());
      game::UndoManager::BetweenFrames();
      ToggleFullscreenOnKeys(*window);
      window->Swap();
    }
  }
  runtime.SetRenderer(nullptr);
  runtime.SetInputSource(nullptr);
  return result;
}

}  // namespace app
