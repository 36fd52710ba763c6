// What a player's machine pays for a frame: the largest campaign level at rest, drawn at 1280 x 720 by the
// OpenGL ES renderer (shadow map, sky, board, interface) and finished, on whatever GL the window gets; under
// SDL's offscreen driver that is Mesa's software rasteriser.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "bench/CampaignLevels.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/desktop/DesktopWindow.h"
#include "engine/render/gles3/GlesRenderer.h"
#include "engine/render/null/NullRenderer.h"
#include "game/content/SceneBuilder.h"
#include "game/models/GameModels.h"
#include "game/turns/GameManager.h"

namespace {

void BM_RenderedFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  auto campaign = bench::CampaignLevels::Load();
  if (!campaign) {
    state.SkipWithError("campaign not found");
    return;
  }
  engine::WindowOptions options;
  options.width = 1280;
  options.height = 720;
  options.title = "rendered frame benchmark";
  const auto window = engine::DesktopWindow::Open(options);
  if (window == nullptr) {
    state.SkipWithError("no window (SDL_VIDEODRIVER=offscreen needs Mesa's EGL)");
    return;
  }
  window->MakeCurrent();
  window->UpdateScreenSize();
  game::GameModels::RegisterAll();
  const int level = bench::CampaignLevels::Largest(*campaign);
  game::GameManager::DoLevelIntro = false;
  engine::Runtime runtime;
  engine::NullRenderer idle;
  engine::GlesRenderer renderer;
  renderer.castShadows = state.range(0) == 0;  // /1: the same frame without the shadow pass
  game::SceneBuilder builder = game::SceneBuilder::FromCampaign(*campaign);
  builder.Install(runtime.scenes());
  runtime.scenes().LoadScene(level);
  runtime.SetRenderer(&idle);
  runtime.RunFrames(600);  // the opening fade, first plans and every pulse settle
  runtime.SetRenderer(&renderer);
  runtime.RunFrames(10);  // meshes, textures and shaders reach the GPU
  glFinish();
  const std::uint64_t before = bench::AllocationCounter::count();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    runtime.Frame();
    glFinish();  // the frame is drawn, not only queued
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::count() - before) / static_cast<double>(frames);
  state.counters["level"] = level;
  state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  runtime.SetRenderer(nullptr);
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

}  // namespace
