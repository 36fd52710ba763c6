// A small level made with the mouse alone in a real desktop window: SDL's mouse events through the game's
// input, on the main menu's "Create", the editor's squares and tools, Save with its proof, Play, the
// level's squares until it is cleared and the editor back as it was; the saved file in the levels folder
// is the export, and check accepts it.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/desktop/SdlInputSource.h"
#include "engine/platform/Application.h"
#include "engine/scene/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/content/Campaign.h"
#include "game/content/LevelLoader.h"
#include "game/content/SceneBuilder.h"
#include "game/editor/LevelEditorScreen.h"
#include "game/editor/LevelProofService.h"
#include "game/models/GameModels.h"
#include "game/turns/GameManager.h"
#include "tools/LevelChecker.h"
#include "tools/SceneReport.h"
#include "tools/SolverProofService.h"
#include "tools/UiReport.h"

namespace {

namespace fs = std::filesystem;
using Json = tools::UiReport::Json;

// Frames a wait for the game may take before the test gives up on it.
constexpr int kPatience = 3000;

class EditorMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    engine::WindowOptions options;
    options.title = "editor by mouse";
    window_ = engine::DesktopWindow::Open(options);
    ASSERT_NE(window_, nullptr) << "no offscreen window (SDL_VIDEODRIVER=offscreen and Mesa's EGL are needed)";
    window_->MakeCurrent();
    window_->UpdateScreenSize();
    input_.SetPixelsPerPoint(window_->pixelsPerPointX(), window_->pixelsPerPointY());
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    runtime_->SetInputSource(&input_);
    events_ = std::make_unique<engine::EventSystem>(*runtime_);
    previousData_ = engine::Application::persistentDataPath();
    data_ = fs::temp_directory_path() / ("editor-mouse-" + std::to_string(::getpid()));
    fs::remove_all(data_);
    fs::create_directories(data_);
    engine::Application::SetDataDirectory(data_);
    game::GameModels::RegisterAll();
  }

  void TearDown() override {
    EndGame();
    engine::Application::SetDataDirectory(previousData_);
    fs::remove_all(data_);
    engine::Log::SetStderrEnabled(true);
  }

  // The game goes, its scenes with it (a level check runs a game of its own, and one runs at a time).
  void EndGame() {
    if (runtime_ != nullptr) {
      runtime_->SetInputSource(nullptr);
      events_.reset();
      runtime_.reset();
    }
  }

  // Runs frames until `done` holds; false when it never did.
  template <typename Done>
  bool FramesUntil(Done done) {
    for (int i = 0; i < kPatience; ++i) {
      if (done()) {
        return true;
      }
      runtime_->Frame(engine::Runtime::kFixedStep);
    }
    return done();
  }

  // The interface entry `name` once it takes clicks and stands where it stood a frame before.
  Json StillWidget(const std::string& name) {
    Json last;
    Json found;
    const bool still = FramesUntil([&] {
      found = nullptr;
      for (const Json& entry :
           tools::UiReport::Ui({&runtime_->scenes().persistentScene(), &runtime_->scenes().activeScene()}, true)) {
        if (entry["name"] == name && entry["interactable"].get<bool>()) {
          found = entry;
        }
      }
      const bool same = !found.is_null() && found["rect"] == last;
      last = found.is_null() ? Json() : found["rect"];
      return same;
    });
    EXPECT_TRUE(still) << name << " never took clicks";
    return found;
  }

  static void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  // A left click at a point of the screen (pixels from its bottom-left corner), as the window reports one.
  void ClickAt(float x, float y) {
    const int wx = static_cast<int>(x / window_->pixelsPerPointX());
    const int wy = static_cast<int>((static_cast<float>(engine::Screen::height()) - y) / window_->pixelsPerPointY());
    // The pointer comes to the spot a frame before the button goes down, as a hand moves a mouse.
    Push(SDL_MOUSEMOTION, wx, wy);
    runtime_->Frame(engine::Runtime::kFixedStep);
    Push(SDL_MOUSEBUTTONDOWN, wx, wy);
    runtime_->Frame(engine::Runtime::kFixedStep);
    Push(SDL_MOUSEBUTTONUP, wx, wy);
    runtime_->Frame(engine::Runtime::kFixedStep);
    runtime_->Frame(engine::Runtime::kFixedStep);
  }

  void Click(const std::string& name) {
    const Json entry = StillWidget(name);
    if (entry.is_null()) {
      return;
    }
    const Json& r = entry["rect"];
    ClickAt(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
  }

  std::unique_ptr<engine::DesktopWindow> window_;
  std::unique_ptr<engine::Runtime> runtime_ = std::make_unique<engine::Runtime>();
  engine::SdlInputSource input_;
  std::unique_ptr<engine::EventSystem> events_;
  fs::path data_;
  std::string previousData_;
};

TEST_F(EditorMouseTest, ALevelIsBuiltProvenPlayedAndExportedWithTheMouseAlone) {
  game::ContentErrors errors;
  const auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  ASSERT_TRUE(campaign.has_value()) << errors.ToString();
  game::SceneBuilder builder = game::SceneBuilder::FromCampaign(*campaign);
  tools::SolverProofService proofs;
  const game::LevelProofService::Install install(&proofs);
  builder.Install(runtime_->scenes());
  ASSERT_TRUE(runtime_->scenes().LoadScene(0));

  // An L of three tiles, the goal at its end, the hero at its start; a stray tile undone. The view's
  // bottom-left square is (-2, -2).
  Click("CreateButton");
  for (const char* name :
       {"EditorCell 2,2", "EditorCell 3,2", "EditorCell 3,3", "EditorTool Goal", "EditorCell 3,3", "EditorTool Hero",
        "EditorCell 2,2", "EditorTool Tile", "EditorCell 6,6", "EditorUndo", "EditorSave"}) {
    Click(name);
  }
  game::LevelEditorScreen* editor = game::LevelEditorScreen::Instance;
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor->session(), nullptr);
  // The proof runs on its own thread, which the frames never wait for; the test does.
  editor->WaitForProof();
  EXPECT_EQ(editor->session()->ProofText().rfind("Shortest: 2 taps, ", 0), 0u) << editor->session()->ProofText();
  EXPECT_EQ(editor->session()->editor().level().tiles.size(), 3u);

  Click("EditorPlay");
  ASSERT_TRUE(FramesUntil([&] { return runtime_->scenes().GetActiveSceneIndex() != 0; })) << "the level never started";
  for (const engine::Vector3 square : {engine::Vector3(1.0f, 0.0f, 0.0f), engine::Vector3(1.0f, 0.0f, 1.0f)}) {
    ASSERT_TRUE(FramesUntil([] {
      return game::GameManager::Instance != nullptr && game::GameManager::Instance->IsReadyForInput();
    })) << "the level never took a click";
    const engine::Vector3 pixel = engine::Camera::main()->WorldToScreenPoint(square);
    ClickAt(pixel.x, pixel.y);
  }
  // Cleared, then the menu comes back with the editor open on the same level.
  bool cleared = false;
  ASSERT_TRUE(FramesUntil([&] {
    cleared = cleared || tools::SceneReport::Result(game::GameManager::Instance) == "cleared";
    return runtime_->scenes().GetActiveSceneIndex() == 0 && game::LevelEditorScreen::Instance != nullptr &&
           game::LevelEditorScreen::Instance->IsOpen();
  })) << "the editor never came back";
  EXPECT_TRUE(cleared);
  editor = game::LevelEditorScreen::Instance;
  ASSERT_NE(editor->session(), nullptr);
  EXPECT_EQ(editor->session()->editor().level().tiles.size(), 3u);

  // The file in the levels folder is the level's export: check accepts it, its solution the proof's.
  EndGame();
  const fs::path file = data_ / "levels" / "level-1.json";
  EXPECT_TRUE(tools::LevelChecker::CheckLevel(file, errors)) << errors.ToString();
  const auto saved = game::LevelLoader::Load(file, errors);
  ASSERT_TRUE(saved.has_value()) << errors.ToString();
  EXPECT_EQ(saved->solution.size(), 2u);
}

}  // namespace
