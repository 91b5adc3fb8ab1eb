// Frame time of the level at 1280 x 720: the whole frame with the renderer
// drawing off-screen through Mesa's software rasteriser (goal: at least 60
// frames per second, 16.7 ms), and the same frame's game logic alone. Each
// drawn frame waits for the rasteriser to finish, as a shown frame would.
// Skipped when no off-screen OpenGL context can be made.
#include <benchmark/benchmark.h>

#include "game/frame/bootstrap.h"
#include "platform/animation/animator.h"
#include "platform/cameras/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/particles/particle_system.h"
#include "platform/render/gl.h"
#include "platform/render/lighting.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/quality.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "platform/scene/asset_database.h"
#include "platform/storage/temp_folder.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace {

constexpr int kWarmUpFrames = 180;  // boot, load behind the cover, cover gone

std::unique_ptr<engine::render::Window> OpenWindow(benchmark::State& state) {
  std::string error;
  auto window = engine::render::Window::Open({.width = 1280, .height = 720, .headless = true}, &error);
  if (!window) state.SkipWithError(("no off-screen OpenGL context: " + error).c_str());
  return window;
}

// Times whole frames drawn into `window`, each waited for, and reports the rate.
void MeasureDrawnFrames(benchmark::State& state, engine::Engine& e, engine::render::Window& window) {
  auto& rs = e.Service<engine::render::RenderSystem>();
  rs.Attach(&window);
  for (auto _ : state) {
    e.Frame();
    glFinish();
  }
  rs.Attach(nullptr);
  const auto& stats = window.renderer().stats();
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["drawCalls"] = stats.drawCalls;
  state.counters["shapes"] = stats.shapes;
  state.counters["particles"] = stats.particles;
  state.SetLabel(engine::render::QualitySettings::current().name);
  engine::render::QualitySettings::Reset();
}

struct Level {
  engine::storage::TempFolder data;
  engine::Engine engine{std::make_unique<engine::FixedStepClock>(1.0 / 60.0)};
  Level() {
    garrison::frame::StartGame(engine, {.assetsDir = "", .dataDir = data.path(), .seed = 1});
    engine.RunFrames(kWarmUpFrames);
  }
};

void BM_LevelFrameRendered1280x720(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  engine::render::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  Level level;
  MeasureDrawnFrames(state, level.engine, *window);
}
BENCHMARK(BM_LevelFrameRendered1280x720)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// A busier base than level 1 is today, so the number means something while
// the level's look is still being built: a ground, 400 props, 40 walking
// figures, a shadowing sun, fog, 200 particles and a HUD of 30 labels.
void BM_BusyBaseRendered1280x720(benchmark::State& state) {
  auto window = OpenWindow(state);
  if (!window) return;
  engine::render::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  engine::Engine e(std::make_unique<engine::FixedStepClock>(1.0 / 60.0));
  auto* cam = e.CreateObject("cam");
  cam->SetTag(engine::cameras::kMainCameraTag);
  cam->transform()->SetPosition({-10, 14.14f, -10});
  cam->transform()->SetEulerAngles({45, 45, 0});
  auto* camera = cam->AddComponent<engine::cameras::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(9);
  e.CreateObject("sun")->AddComponent<engine::render::DirectionalLight>()->transform()->SetEulerAngles({50, -30, 0});
  auto* look = e.CreateObject("look")->AddComponent<engine::render::RenderSettings>();
  look->fog = true;
  look->fogStartDistance = 20;
  look->fogEndDistance = 60;
  auto* ground = e.CreateObject("ground")->AddComponent<engine::render::MeshRenderer>(engine::render::PrimitiveType::Plane);
  ground->transform()->SetLocalScale({6, 1, 6});
  ground->SetColor({0.45f, 0.6f, 0.35f, 1});
  const engine::render::PrimitiveType shapes[] = {engine::render::PrimitiveType::Box, engine::render::PrimitiveType::Cylinder,
                                                  engine::render::PrimitiveType::Sphere};
  for (int i = 0; i < 400; ++i) {
    auto* r = e.CreateObject("prop")->AddComponent<engine::render::MeshRenderer>(shapes[i % 3]);
    r->transform()->SetPosition({(i % 20) * 1.5f - 15, 0.5f, (i / 20) * 1.5f - 15});
    r->SetColor({0.3f + 0.002f * i, 0.4f, 0.6f, 1});
  }
  // The walkers run the characters' own controller, as the prefabs do.
  auto& assets = e.Service<engine::AssetDatabase>();
  assets.SetRoot(GARRISON_ASSETS_DIR);
  const auto controller = assets.Load<engine::animation::AnimatorController>("animation/character");
  for (int i = 0; i < 40; ++i) {
    auto* a = e.CreateObject("walker")->AddComponent<engine::animation::Animator>(controller);
    a->transform()->SetPosition({(i % 8) * 2.0f - 8, 0, (i / 8) * 2.0f - 5});
    a->SetBool("IsMoving", true);
  }
  auto* fx = e.CreateObject("fx")->AddComponent<engine::particles::ParticleSystem>();
  fx->rateOverTime = 100;
  fx->startLifetime = 2;
  fx->startSize = 0.3f;
  engine::GameObject* hud = e.CreateObject("hud");
  hud->AddComponent<engine::ui::RectTransform>();
  hud->AddComponent<engine::ui::Canvas>();
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* label = e.CreateObject("label");
    label->transform()->SetParent(hud->transform(), false);
    auto* rt = label->AddComponent<engine::ui::RectTransform>();
    rt->SetSizeDelta({300, 50});
    rt->SetAnchoredPosition({(i % 3) * 320.0f - 320, (i / 3) * 60.0f - 300});
    label->AddComponent<engine::ui::Text>()->SetText("Coins 12345 <sprite=0>");
  }
  e.RunFrames(120);  // particles up to their steady count
  MeasureDrawnFrames(state, e, *window);
}
BENCHMARK(BM_BusyBaseRendered1280x720)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LevelFrameLogicOnly(benchmark::State& state) {
  Level level;
  for (auto _ : state) level.engine.Frame();
}
BENCHMARK(BM_LevelFrameLogicOnly)->Unit(benchmark::kMillisecond);

}  // namespace
