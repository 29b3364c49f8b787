#include <filesystem>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/headless_app.h"
#include "platform/camera/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_mesh.h"
#include "platform/render/render_module.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/test_display.h"
#include "platform/render/window.h"

namespace dogsim {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

std::unique_ptr<Window> openWindow() {
  if (!test::TestDisplay::ensure()) return nullptr;
  WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  options.hidden = true;
  return Window::open(options);
}

/// Runs `measure` on the windowed game started on a fresh data folder, on
/// `scene` (empty: from the loading screen).
template <typename Measure>
void withWindowedGame(benchmark::State& state, const char* scene, Measure measure) {
  std::unique_ptr<Window> window = openWindow();
  if (!window) {
    state.SkipWithError("no display");
    return;
  }
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("dogsim_bench_" + std::to_string(getpid()));
  AppOptions options;
  options.dataDir = data;
  options.scene = scene;
  {
    std::unique_ptr<Engine> engine = createGameEngine(options, true);
    RenderModule& render = engine->installModule(std::make_unique<RenderModule>(*engine, *window));
    measure(*engine, render.sceneRenderer());
    engine->quit();
  }
  std::filesystem::remove_all(data);
}

// The whole frame of the windowed game on its home scene: game code, UI
// layout, the 3D view, the UI drawing and the copy to the window.
void BM_HomeSceneFrame(benchmark::State& state) {
  withWindowedGame(state, "", [&state](Engine& engine, const SceneRenderer&) {
    engine.runFrames(120);
    for (auto _ : state) engine.step(1.0f / 60.0f);
  });
}
BENCHMARK(BM_HomeSceneFrame)->Unit(benchmark::kMillisecond);

// The windowed game's frame on a scene, with what the 3D view sends to the
// rasteriser each frame: draw calls and triangles, to the screen and to the
// sun's shadow map.
void BM_SceneWindowFrame(benchmark::State& state, const char* scene) {
  withWindowedGame(state, scene, [&state](Engine& engine, const SceneRenderer& drawn) {
    // Fifteen seconds of play in long steps: the view measured is the one a
    // player has once the map is under way, without hundreds of drawn frames.
    for (int frame = 0; frame < 150; ++frame) engine.step(0.1f);
    double draws = 0, triangles = 0, shadowDraws = 0, shadowTriangles = 0;
    for (auto _ : state) {
      engine.step(1.0f / 60.0f);
      draws += drawn.drawnLastFrame();
      triangles += static_cast<double>(drawn.trianglesLastFrame());
      shadowDraws += drawn.shadowCastersLastFrame();
      shadowTriangles += static_cast<double>(drawn.shadowTrianglesLastFrame());
    }
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
    state.counters["shadow_draws"] = benchmark::Counter(shadowDraws, benchmark::Counter::kAvgIterations);
    state.counters["shadow_triangles"] =
        benchmark::Counter(shadowTriangles, benchmark::Counter::kAvgIterations);
  });
}
BENCHMARK_CAPTURE(BM_SceneWindowFrame, Town, "Town")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneWindowFrame, Home, "GameScene")->Unit(benchmark::kMillisecond);

// A busy outdoor view: ground, a sun with shadows and `range` lit shapes.
void BM_ShapesFrame(benchmark::State& state) {
  std::unique_ptr<Window> window = openWindow();
  if (!window) {
    state.SkipWithError("no display");
    return;
  }
  EngineOptions engineOptions;
  engineOptions.echoLog = false;
  Engine engine(std::move(engineOptions));
  engine.installModule(std::make_unique<RenderModule>(engine, *window));
  GameObject* camera = GameObject::create("Main Camera");
  camera->setTag(Camera::kMainCameraTag);
  camera->addComponent<Camera>();
  camera->transform().setPosition({0, 8, -20});
  camera->transform().lookAt({0, 0, 10});
  GameObject::create("Sun")->addComponent<Light>()->transform().setEulerAngles({50, 30, 0});
  GameObject* ground = GameObject::create("Ground");
  ground->addComponent<MeshFilter>(ProceduralMesh::plane({200, 200}, 20));
  ground->addComponent<MeshRenderer>(Material::colored(Color::hex(0x7CB342)));
  auto sphere = ProceduralMesh::sphere(1.0f);
  auto box = ProceduralMesh::box();
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* shape = GameObject::create("Shape");
    shape->addComponent<MeshFilter>(i % 2 == 0 ? sphere : box);
    shape->addComponent<MeshRenderer>(Material::colored(Color::hex(i % 3 == 0 ? 0xE53935 : 0x8D6E63)));
    shape->transform().setPosition(
        {static_cast<float>(i % 20) * 3.0f - 30.0f, 0.5f, static_cast<float>(i / 20) * 3.0f});
  }
  engine.runFrames(2);
  for (auto _ : state) engine.step(1.0f / 60.0f);
}
BENCHMARK(BM_ShapesFrame)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dogsim
