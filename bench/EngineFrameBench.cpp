// Frame cost and allocations per frame of the platform layer with a board-sized scene of moving objects.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/scene/MeshRenderer.h"

namespace {

// A component with a per-frame step and a repeating timed sequence, like the game's walkers and pulses.
class Bobber : public engine::Component {
 public:
  void Start() override { StartCoroutine(PulseCo()); }
  void Update() override {
    engine::Vector3 p = transform().localPosition();
    p.y = 0.1f * static_cast<float>(engine::Time::frameCount() % 60) / 60.0f;
    transform().SetLocalPosition(p);
  }
  engine::Coroutine PulseCo() {
    for (;;) {
      co_await engine::WaitForSeconds(0.25);
      ++pulses;
    }
  }
  int pulses = 0;
};

void BM_EngineFrame(benchmark::State& state) {
  engine::Runtime runtime;
  const int objects = static_cast<int>(state.range(0));
  runtime.scenes().Configure(1, [objects](int, engine::Scene& s) {
    for (int i = 0; i < objects; ++i) {
      auto& o = s.CreateGameObject("tile " + std::to_string(i));
      o.transform().SetPosition(engine::Vector3(static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)));
      o.AddComponent<engine::MeshRenderer>("tile", engine::Color{});
      o.AddComponent<Bobber>();
    }
    return true;
  });
  runtime.scenes().LoadScene(0);
  runtime.RunFrames(120);  // settle: starts, first sequence waits, vectors at their final sizes
  const std::uint64_t before = bench::AllocationCounter::count();
  std::uint64_t frames = 0;
  for (auto _ : state) {
    runtime.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::count() - before) / static_cast<double>(frames);
  state.counters["objects"] = objects;
}
BENCHMARK(BM_EngineFrame)->Arg(64)->Arg(256);

}  // namespace
