// The browser's program: the campaign from the packed content, the data directory in IndexedDB, and the
// game's frames on the page's animation frames, drawn by the OpenGL ES renderer on WebGL 2. The page
// reaches the running game through the few functions exported below (window.bracken in the page).
#include <emscripten/emscripten.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/WebBackHistory.h"
#include "app/WebSolverChannel.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ScreenOverlay.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/web/WebCanvas.h"
#include "engine/web/WebInputSource.h"
#include "engine/web/WebServices.h"
#include "engine/web/WebStorage.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "game/editor/LevelProofService.h"
#include "game/hints/HintInstall.h"
#include "game/hints/UndoManager.h"
#include "game/models/GameModels.h"
#include "game/turns/GameManager.h"
#include "tools/BoardReport.h"
#include "tools/EditorReport.h"
#include "tools/RemoteSolver.h"
#include "tools/SceneReport.h"

extern "C" {
void bm_first_frame();
void bm_leave_page();
}

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataDirectory = "/data";

// Everything the page's frames use, made once the page has read the data directory back.
struct WebGame {
  explicit WebGame(const game::Campaign& campaign)
      : builder(game::SceneBuilder::FromCampaign(campaign)),
        input(kCanvas),
        services(runtime, input),
        history(services),
        solver(solverChannel),
        hints(&solver),
        proofs(&solver) {}

  engine::Runtime runtime;
  game::SceneBuilder builder;
  std::unique_ptr<engine::WebCanvas> canvas;
  std::unique_ptr<engine::GlesRenderer> renderer;
  engine::WebInputSource input;
  engine::WebServices services;
  app::WebBackHistory history;
  std::unique_ptr<engine::EventSystem> events;
  engine::WebStorage storage;
  // The hint and the editor's proof, answered by the solver's worker (no thread can start in the page).
  app::WebSolverChannel solverChannel;
  tools::RemoteSolver solver;
  game::HintInstall hints;
  game::LevelProofService::Install proofs;
  engine::LogCapture log;  // what the live report shows: the entries since the scene on screen loaded
  int logScene = -1;
  long long frames = 0;
  double lastTime = 0.0;
};

std::optional<game::Campaign>& TheCampaign() {
  static std::optional<game::Campaign> campaign;
  return campaign;
}

WebGame*& TheGame() {
  static WebGame* game = nullptr;
  return game;
}

std::string& ReportText() {
  static std::string text;
  return text;
}

void Frame() {
  WebGame& game = *TheGame();
  if (game.canvas->UpdateSize()) {
    game.input.SetPixelRatio(game.canvas->pixelRatio());
  }
  const double now = emscripten_get_now() / 1000.0;
  const double step = game.frames == 0 ? engine::Runtime::kFixedStep : now - game.lastTime;
  game.lastTime = now;
  game.solver.Poll();
  game.runtime.Frame(step);
  game::UndoManager::BetweenFrames();
  ++game.frames;
  if (game.frames == 1) {
    bm_first_frame();
  }
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::F11) || (Input::GetKey(KeyCode::Alt) && Input::GetKeyDown(KeyCode::Return))) {
    game.services.ToggleFullscreen();
  }
  const int scene = game.runtime.scenes().GetActiveSceneIndex();
  if (scene != game.logScene) {
    game.logScene = scene;
    game.log.Clear();
  }
  game.storage.Update();
  game.history.Update(game.runtime);
  if (engine::Application::IsQuitRequested()) {
    // A page cannot close itself: it leaves, and should the browser keep it, the game plays on.
    engine::Application::ResetQuit();
    bm_leave_page();
  }
}

}  // namespace

extern "C" {

// The report of the running scene as the replay command gives it (pixels from the screen's bottom-left;
// the page turns them into CSS pixels from the canvas's top-left).
EMSCRIPTEN_KEEPALIVE const char* bm_report() {
  WebGame* game = TheGame();
  if (game == nullptr) {
    return "null";
  }
  tools::BoardReport::Outcome outcome;
  outcome.result = tools::SceneReport::Result(game::GameManager::Instance);
  outcome.taps = game::UndoManager::Instance != nullptr ? static_cast<int>(game::UndoManager::Instance->taps().size()) : 0;
  outcome.frames = game->frames;
  tools::BoardReport::Json report = tools::BoardReport::Build(game->runtime.scenes().activeScene(), outcome,
                                                              game->log.entries(), engine::Camera::main());
  report["screenSize"] = tools::BoardReport::Json::array({engine::Screen::width(), engine::Screen::height()});
  report["orientation"] = engine::Screen::IsPortrait() ? "portrait" : "landscape";
  tools::SceneReport::AddScene(report, game->runtime, nullptr, true);
  tools::SceneReport::AddHint(report);
  tools::SceneReport::AddRecord(report);
  report["editor"] = tools::EditorReport::Build();
  // Whether a tap now would be taken as a move (the replay waits for this before each tap).
  report["readyForInput"] = game::GameManager::Instance != nullptr && game::GameManager::Instance->IsReadyForInput();
  report["pixelRatio"] = game->canvas->pixelRatio();
  report["storageSynced"] = game->storage.synced();
  // How opaque the screen fader's colour lies over the picture (0 once a scene's opening fade has ended).
  report["overlay"] = engine::ScreenOverlay::color().a;
  ReportText() = report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return ReportText().c_str();
}

// The browser's Back reached one of the game's history entries.
EMSCRIPTEN_KEEPALIVE void bm_back() {
  if (TheGame() != nullptr) {
    TheGame()->history.Back(TheGame()->runtime);
  }
}

// The page's answer to a copy of the data directory to IndexedDB: empty when kept.
EMSCRIPTEN_KEEPALIVE void bm_storage_synced(const char* error) {
  if (TheGame() != nullptr) {
    TheGame()->storage.Finished(error != nullptr ? error : "");
  }
}

// An answer of the solver's worker, and the word that it could not start or stopped.
EMSCRIPTEN_KEEPALIVE void bm_solver_received(const char* answer) {
  if (TheGame() != nullptr) {
    TheGame()->solver.Received(answer != nullptr ? answer : "");
  }
}

EMSCRIPTEN_KEEPALIVE void bm_solver_stopped(const char* why) {
  if (TheGame() != nullptr) {
    TheGame()->solver.Stopped(why != nullptr ? why : "");
  }
}

// The page is being hidden or left: the preferences are saved and what was written is copied now.
EMSCRIPTEN_KEEPALIVE void bm_page_hidden() {
  if (TheGame() != nullptr) {
    engine::PlayerPrefs::Save();
    TheGame()->storage.SyncNow();
  }
}

}  // extern "C"

int main() {
  game::ContentErrors errors;
  TheCampaign() = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  if (!TheCampaign()) {
    engine::Log::Error(errors.ToString());
    return 1;
  }
  const std::filesystem::path dir = kDataDirectory;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  engine::Application::SetDataDirectory(dir);
  engine::Log::AttachFile(dir);
  engine::PlayerPrefs::Open(dir / engine::PlayerPrefs::kFileName);
  engine::AnalyticsService::Install(&engine::DesktopAnalyticsService::Get());

  game::GameModels::RegisterAll();
  auto* game = new WebGame(*TheCampaign());  // lives as long as the page
  game->canvas = engine::WebCanvas::Open(kCanvas);
  if (game->canvas == nullptr) {
    return 1;
  }
  game->input.SetPixelRatio(game->canvas->pixelRatio());
  game->renderer = std::make_unique<engine::GlesRenderer>();
  if (!game->renderer->valid()) {
    return 1;
  }
  engine::AudioSystem::Current().SetBackend(engine::OpenALAudioBackend::Create());
  game->events = std::make_unique<engine::EventSystem>(game->runtime);
  game->runtime.SetInputSource(&game->input);
  game->runtime.SetRenderer(game->renderer.get());
  game->builder.Install(game->runtime.scenes());
  if (!game->runtime.scenes().LoadScene(0)) {
    engine::Log::Error("The main menu could not be loaded");
    return 1;
  }
  TheGame() = game;
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}
