// Play mode: data directory, campaign, then the windowed loop (or a headless run).
#include "app/PlayMode.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/content/Campaign.h"
#include "game/content/SceneBuilder.h"
#include "game/hints/HintInstall.h"
#include "tools/ExitCode.h"
#include "tools/SolverHintService.h"
#include "tools/SolverProofService.h"
#ifdef BM_HAVE_DESKTOP
#include "app/DesktopGame.h"
#endif
#ifdef __ANDROID__
#include "engine/platform/android/AndroidJavaBridge.h"
#endif

namespace app {

bool PlayMode::PrepareDataDirectory(const PlayOptions& options) {
#ifdef __ANDROID__
  // The save file's internal directory and the rotation lock are asked of the Java side.
  engine::AndroidJavaBridge::Install();
#endif
  const std::filesystem::path dir = engine::Application::ResolveDataDirectory(options.dataDir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (!std::filesystem::is_directory(dir)) {
    std::cerr << "The data directory " << dir.string() << " cannot be created"
              << (ec ? ": " + ec.message() : std::string()) << "\n";
    return false;
  }
  engine::Application::SetDataDirectory(dir);
  if (engine::Log::AttachFile(dir)) {
    // Warnings and information of normal play (a main menu has no hero, the sound device in use) go to
    // the log file; the terminal keeps errors and what the player asked for.
    engine::Log::SetStderrLevel(engine::LogLevel::Error);
  }
  engine::PlayerPrefs::Open(dir / engine::PlayerPrefs::kFileName);
  // A player's analytics stay on this machine, in analytics.jsonl beside the save file.
  engine::AnalyticsService::Install(&engine::DesktopAnalyticsService::Get());
  return true;
}

int PlayMode::Run(const PlayOptions& options) {
  game::ContentErrors errors;
  auto campaign = game::Campaign::Load(game::Campaign::DefaultContentDir(), errors);
  if (!campaign) {
    std::cerr << errors.ToString() << "\n";
    return tools::ExitCode::ForErrors(errors);
  }
  // The game starts on its main menu (scene 0) unless a level is asked for.
  const int level = options.level.value_or(0);
  if (level < 0 || level >= campaign->sceneCount()) {
    std::cerr << "--level " << level << ": the campaign has levels 1 to " << campaign->levelCount()
              << " (0 is the main menu)\n";
    return tools::ExitCode::kBadInput;
  }
  if (!PrepareDataDirectory(options)) {
    return tools::ExitCode::kBadInput;
  }
#ifdef BM_HAVE_DESKTOP
  if (!options.headless) {
    DesktopOptions desktop;
    if (!ParseWindowSize(options.window, desktop.width, desktop.height)) {
      std::cerr << "--window " << options.window << ": expected WxH, for example 1280x720\n";
      return 2;
    }
    desktop.fullscreen = options.fullscreen;
    if (options.screenshot) {
      desktop.screenshot = *options.screenshot;
      desktop.frames = options.frames;
    }
    game::SceneBuilder builder = game::SceneBuilder::FromCampaign(*campaign);
    // The hint's search plays the campaign's own level files on a worker thread; one still running when
    // the window closes is cancelled and joined before the service goes.
    tools::SolverHintService hints(campaign->levels());
    game::HintInstall install(&hints);
    // The editor proves every save with the level tools; its proofs are its own and end with it.
    tools::SolverProofService proofs;
    game::LevelProofService::Install proofInstall(&proofs);
    desktop.levelFiles = campaign->levels();
    desktop.setUpScenes = [&builder, level](engine::Runtime& runtime) {
      builder.Install(runtime.scenes());
      return runtime.scenes().LoadScene(level) && runtime.scenes().GetActiveSceneIndex() == level;
    };
    const int code = RunDesktopGame(desktop);
    engine::PlayerPrefs::Close();
    return code;
  }
#endif
  const int code = RunHeadless(options, *campaign, level);
  engine::PlayerPrefs::Close();
  return code;
}

int PlayMode::RunHeadless(const PlayOptions& options, const game::Campaign& campaign, int level) {
  const int frames = options.frames > 0 ? options.frames : 180;
  engine::Log::Tell("Running level " + std::to_string(level) + " headless for " + std::to_string(frames) + " frames");
  game::SceneBuilder builder = game::SceneBuilder::FromCampaign(campaign);
  engine::Runtime runtime;
  builder.Install(runtime.scenes());
  if (!runtime.scenes().LoadScene(level) || runtime.scenes().GetActiveSceneIndex() != level) {
    return 1;
  }
  runtime.RunFrames(frames);
  return 0;
}

}  // namespace app
